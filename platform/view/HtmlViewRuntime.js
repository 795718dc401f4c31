// Page side of HtmlView (ViewPage.cpp), in the page's own script world. Injected into every
// document of a view when the document is created (main frame), before any script of the
// page runs.
//
// 1. Navigation capture: every navigation the page starts is reported to the program with
//    the address exactly as the page wrote it, and the page's own navigation is stopped;
//    the program decides and, when it lets the navigation go on, carries it out itself.
//    - links: a click (after the page's own handlers, unless one of them cancelled it)
//      on the nearest a[href] / area[href] reports getAttribute('href');
//    - forms: a submit event (same rule) reports the raw action attribute;
//    - `window.location = 'X'` (and window.location.href = / assign / replace, and the
//      same through self, top, parent, or a bare `location`) inside inline event
//      handlers: such handlers look names up on the element, its form and the document
//      before the global object, so a property `window` defined on the document (and
//      `location` on Node.prototype) gives them a stand-in window (location) that
//      reports the raw text instead of navigating.
//    Reports go out as a "parvex-navigation" event on the document, with the address of
//    the document that made them; the program's own world (HtmlViewCommands.js) sends
//    them on with the page's state.
//    - not caught here (the program gets them from the engine, with its lossy address):
//      assignments in scripts of the page outside inline handlers (a function of a
//      <script>, a top-level <script>, a javascript: link), handlers of the window's
//      events written on <body> (onload ...: the engine compiles them without the
//      element's scope), form.submit(), history navigation.
// 2. Load states, for the program's wait for a document.
// 3. No text selection (outside text fields); form controls in the pages' Song face,
//    their texts never cut.
// The program reads and changes the document through HtmlViewCalls.js, which runs in a
// script world of its own that the page's scripts cannot reach.
(function () {
  'use strict';
  const doc = document;
  const win = window;
  if (win.__pvxPage && win.__pvxPage.doc === doc) return;

  const log = console.log.bind(console);
  const CustomEventOf = CustomEvent;
  const dispatch = EventTarget.prototype.dispatchEvent;
  const stringify = JSON.stringify;
  const docUrl = doc.URL;

  // ---- navigation reports ----------------------------------------------------------
  const hasScheme = /^[A-Za-z][A-Za-z0-9+.\-]*:/;
  function trim(text) {
    return String(text).replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, '');
  }
  // The address as written when it names its scheme; a relative one resolved against the
  // document's base, as every browser reports it.
  function resolve(raw) {
    const text = trim(raw);
    if (hasScheme.test(text)) return text;
    try {
      return new URL(text, doc.baseURI).href;
    } catch (e) {
      return text;
    }
  }
  // [address, form key or 0, posts, query or null, address of this document]
  function report(address, formKey, post, query) {
    dispatch.call(doc, new CustomEventOf('parvex-navigation', {
      detail: stringify([address, formKey || 0, !!post, query === undefined ? null : query,
        docUrl]),
    }));
  }
  function navigateTo(url) {
    report(resolve(url));
  }

  const realLocation = win.location;
  const fakeLocation = {};
  for (const name of ['protocol', 'host', 'hostname', 'port', 'pathname', 'search', 'hash',
    'origin', 'ancestorOrigins']) {
    Object.defineProperty(fakeLocation, name, {
      get() { return realLocation[name]; },
      set(value) { realLocation[name] = value; },
      enumerable: true,
    });
  }
  Object.defineProperty(fakeLocation, 'href', {
    get() { return realLocation.href; },
    set(value) { navigateTo(value); },
    enumerable: true,
  });
  fakeLocation.assign = function assign(url) { navigateTo(url); };
  fakeLocation.replace = function replace(url) { navigateTo(url); };
  fakeLocation.reload = function reload() { realLocation.reload(); };
  fakeLocation.toString = function toString() { return realLocation.href; };
  fakeLocation[Symbol.toPrimitive] = function () { return realLocation.href; };

  // Functions read through the stand-in window run with the real window as `this`.
  const wrapped = new WeakMap();
  let fakeWindow = null;
  function wrapFunction(fn) {
    let proxy = wrapped.get(fn);
    if (proxy === undefined) {
      proxy = new Proxy(fn, {
        apply(target, self, args) {
          return Reflect.apply(target, self === fakeWindow ? win : self, args);
        },
      });
      wrapped.set(fn, proxy);
    }
    return proxy;
  }
  fakeWindow = new Proxy(win, {
    get(target, name) {
      if (name === 'location') return fakeLocation;
      if (name === 'window' || name === 'self' || name === 'top' || name === 'parent' ||
          name === 'frames') {
        return fakeWindow;
      }
      const value = Reflect.get(target, name, target);
      if (typeof value !== 'function') return value;
      const own = Reflect.getOwnPropertyDescriptor(target, name);
      if (own && !own.configurable && !own.writable && 'value' in own) return value;
      return wrapFunction(value);
    },
    set(target, name, value) {
      if (name === 'location') {
        navigateTo(value);
        return true;
      }
      return Reflect.set(target, name, value, target);
    },
  });
  if (win === win.top) {
    for (const name of ['window', 'self', 'top', 'parent']) {
      try {
        Object.defineProperty(doc, name, { get() { return fakeWindow; }, configurable: true });
      } catch (e) { /* keep going */ }
    }
    // A bare `location` in an inline handler would find document.location, which cannot
    // be redefined; the element comes first in the handler's scope, so `location` on the
    // elements' prototype (Node; the document's own property and the window, no Node,
    // are untouched) is found before it.
    try {
      Object.defineProperty(Node.prototype, 'location', {
        get() { return fakeLocation; },
        set(value) { navigateTo(value); },
        configurable: true,
        enumerable: false,
      });
    } catch (e) { /* keep going */ }
  }

  function linkOf(node) {
    for (let n = node; n; n = n.parentNode) {
      if (n.nodeType === 1 && (n.localName === 'a' || n.localName === 'area') &&
          n.hasAttribute('href')) {
        return n;
      }
    }
    return null;
  }
  // Bubble phase on the window, registered before any script of the page: the page's own
  // handlers on the way have run, and a navigation they cancelled is not reported.
  win.addEventListener('click', function (event) {
    if (event.defaultPrevented) return;
    const link = linkOf(event.composedPath()[0] || event.target);
    if (!link) return;
    const raw = link.getAttribute('href');
    const text = trim(raw);
    if (text.charAt(0) === '#' || /^javascript:/i.test(text)) return; // stays in the page
    event.preventDefault();
    report(resolve(raw));
  });
  win.addEventListener('auxclick', function (event) {
    if (linkOf(event.target)) event.preventDefault(); // no new windows
  });

  // Navigations to about: addresses started outside the ways above (a script's own
  // assignment, meta refresh) never reach the engine's navigation request hook; the
  // Navigation API sees them (it does not see the command addresses, which the hook does).
  if (win.navigation && win === win.top) {
    win.navigation.addEventListener('navigate', function (event) {
      const url = event.destination ? event.destination.url : '';
      if (!event.cancelable || event.hashChange || !/^about:/i.test(url)) return;
      event.preventDefault();
      report(url);
    });
  }

  // A link or text dropped on the page would make the engine navigate to it: drops the
  // page does not take itself are refused.
  win.addEventListener('dragover', function (event) {
    if (event.defaultPrevented) return;
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = 'none';
  });
  win.addEventListener('drop', function (event) {
    if (!event.defaultPrevented) event.preventDefault();
  });

  const submissions = [];
  let resubmitting = false;
  win.addEventListener('submit', function (event) {
    if (event.defaultPrevented || resubmitting) return;
    const form = event.target;
    if (!form || form.localName !== 'form') return;
    const submitter = event.submitter || null;
    const method = submitter && submitter.hasAttribute('formmethod') ? submitter.formMethod
                                                                       : form.method;
    if (method === 'dialog') return;
    const rawAction = submitter && submitter.hasAttribute('formaction')
      ? submitter.getAttribute('formaction') : form.getAttribute('action');
    let address = rawAction === null || trim(rawAction) === '' ? form.action
                                                                 : resolve(rawAction);
    let query = null;
    if (method !== 'post') {
      const data = new FormData(form);
      if (submitter && submitter.name) data.append(submitter.name, submitter.value);
      query = new URLSearchParams(data).toString();
      if (/^(https?|ftp|file|wss?):/i.test(address)) {
        const cut = address.search(/[?#]/);
        if (cut >= 0) address = address.slice(0, cut);
      }
    }
    event.preventDefault();
    submissions.push([form, submitter]);
    report(address, submissions.length, method === 'post', query);
  });

  // ---- load progress: the program's wait for a document ends on the page's own word too
  // (a navigation the program rejects while the document loads ends the engine's loading
  // without a success for the document).
  const STATE = '\u0001parvex-state\u0001';
  doc.addEventListener('DOMContentLoaded', function () { log(STATE + '3 ' + doc.URL); });
  win.addEventListener('load', function () { log(STATE + '4 ' + doc.URL); });

  // ---- no text selection, the controls' face --------------------------------------
  const INDENT = 2;
  try {
    const sheet = new CSSStyleSheet();
    sheet.replaceSync(':root{-webkit-user-select:none;user-select:none}' +
      'input,textarea,[contenteditable]{-webkit-user-select:text;user-select:text}' +
      // Drop-downs, buttons and fields in the Song face and size of the pages' tables
      // (the engine's own is a larger face of its choosing).
      'select,input,textarea,button{font-family:宋体;font-size:12px}' +
      // Drop-downs and text fields clip their text at the start of their box, where the
      // Song face's Latin letters and digits have ink of their own ("BW" read "3W", "99"
      // "39"): the text starts a little in.
      'select,input:not([type]),input[type=text],input[type=search]{text-indent:' +
      INDENT + 'px}');
    doc.adoptedStyleSheets = doc.adoptedStyleSheets.concat([sheet]);
  } catch (e) { /* keep going */ }

  // ---- drop-downs as wide as their longest value --------------------------------------
  // The engine makes a drop-down as wide as its longest option's text and leaves the
  // indent above out: the end of that text would be cut. Every drop-down, as the parser
  // or a script puts it or its options into the document, is given that much more width.
  function widen(select) {
    select.style.minWidth = '';
    select.style.minWidth = (select.getBoundingClientRect().width + INDENT) + 'px';
  }
  function dropDownsOf(record, found) {
    const target = record.target;
    const own = target.nodeType === 1 ? target.closest('select') : null;
    if (own !== null) found.add(own);
    for (const node of record.addedNodes) {
      if (node.nodeType !== 1) continue;
      if (node.localName === 'select') found.add(node);
      else if (node.firstElementChild !== null) {
        for (const select of node.getElementsByTagName('select')) found.add(select);
      }
    }
  }
  try {
    new MutationObserver(function (records) {
      const found = new Set();
      for (const record of records) dropDownsOf(record, found);
      found.forEach(widen);
    }).observe(doc, { childList: true, subtree: true });
  } catch (e) { /* keep going */ }
  doc.addEventListener('selectstart', function (event) {
    let t = event.target;
    if (t && t.nodeType !== 1) t = t.parentNode;
    if (t && (t.isContentEditable || t.localName === 'input' || t.localName === 'textarea')) {
      return;
    }
    event.preventDefault();
  }, true);

  // ---- the program's calls into this world -------------------------------------------
  // Carries out a form submission the program approved. Frozen and fixed on the window,
  // so that no script of the page can replace it.
  Object.defineProperty(win, '__pvxPage', {
    value: Object.freeze({
      doc,
      resubmit(key) {
        const entry = submissions[key - 1];
        if (!entry) return false;
        resubmitting = true;
        try {
          if (entry[1]) entry[0].requestSubmit(entry[1]);
          else entry[0].requestSubmit();
        } finally {
          resubmitting = false;
        }
        return true;
      },
    }),
    configurable: false, writable: false, enumerable: false,
  });
})();
