// The program's calls into a document of HtmlView (PagePosts.cpp). Runs in a script
// world of the program's own: it shares the document with the page but none of the page's
// scripts, so nothing a page does (replacing globals, prototypes or this object) can
// change or forge an answer.
//
// The program's one call, made through __pvx.call('evaluate', [body, args]): runs `body`
// as a function's body with `args` as its arguments. It answers [code, value]: 0 ok,
// 2 script error (message), 3 not an HTML document, 9 the calls of another document (each
// posted call installs these first in a document that lacks them, so it never meets 9).
(function () {
  'use strict';
  const doc = document;
  const win = window;
  if (win.__pvx && win.__pvx.doc === doc) return;

  const hasOwn = (object, name) => Object.prototype.hasOwnProperty.call(object, name);

  // ---- calls of the program ----------------------------------------------------------
  function fail(error) {
    let text;
    try {
      text = String(error);
    } catch (e) {
      text = 'script error';
    }
    return [2, text];
  }
  function isHtml() {
    return doc instanceof HTMLDocument && !!doc.documentElement;
  }
  const functions = new Map();

  const calls = {
    evaluate(body, args) {
      if (!isHtml()) return [3];
      let fn = functions.get(body);
      if (fn === undefined) {
        try {
          fn = new Function(body);
        } catch (e) {
          return fail(e);
        }
        if (functions.size > 256) functions.clear();
        functions.set(body, fn);
      }
      try {
        return [0, fn.apply(undefined, args)];
      } catch (e) {
        return fail(e);
      }
    },
  };

  // The program's one way into the document: call(name, args) answers [code, value].
  const api = Object.freeze({
    doc,
    call(name, args) {
      if (doc !== document) return [9];
      if (!hasOwn(calls, name) || !Array.isArray(args)) return [2, 'unknown call ' + name];
      return calls[name].apply(undefined, args);
    },
  });
  Object.defineProperty(win, '__pvx', {
    value: api, configurable: true, writable: true, enumerable: false,
  });
})();
