// Element handles for the tests' synchronous page reading, run in the program's script world
// through the view's one call (evaluate): a registry of elements bound to a random token of
// the document, installed once per document, and the calls element (an operation on a
// handle), item, markup and check. Each answers [code, value]: 0 ok, 1 stale handle,
// 2 unknown call, 3 not an HTML document; an operation's error is the evaluate call's.
var installed = window.__pvxElements;
if (!installed || installed.doc !== document) {
  (function () {
  'use strict';
  const doc = document;
  const randoms = new Uint32Array(4);
  crypto.getRandomValues(randoms);
  const token = Array.from(randoms, (n) => n.toString(16).padStart(8, '0')).join('');
  const hasOwn = (object, name) => Object.prototype.hasOwnProperty.call(object, name);

  // ---- element handles -------------------------------------------------------------
  const elements = [];
  const ids = new WeakMap();
  function reg(node) {
    if (node === undefined || node === null) return -1;
    let id = ids.get(node);
    if (id === undefined) {
      id = elements.length;
      elements.push(node);
      ids.set(node, id);
    }
    return id;
  }

  function describe(el) {
    return '<' + (el.localName || el.nodeName) + (el.id ? ' id="' + el.id + '"' : '') + '>';
  }
  function need(el, name) {
    if (typeof el[name] !== 'function') {
      throw new Error('The element ' + describe(el) + ' has no ' + name + '()');
    }
  }
  function collection(el, name) {
    const c = el[name];
    if (!c || typeof c.length !== 'number') {
      throw new Error('The element ' + describe(el) + ' has no ' + name);
    }
    return c;
  }
  function isHtml() {
    return doc instanceof HTMLDocument && !!doc.documentElement;
  }
  const ops = {
    text: (el) => el.innerText,
    setText: (el, a) => { el.innerText = a[0]; },
    html: (el) => el.innerHTML,
    setHtml: (el, a) => { el.innerHTML = a[0]; },
    attr: (el, a) => el.getAttribute(a[0]),
    setAttr: (el, a) => { el.setAttribute(a[0], a[1]); },
    display: (el, a) => { el.style.display = a[0]; },
    value: (el) => ('value' in el && el.value !== undefined && el.value !== null
      ? String(el.value) : null),
    len: (el, a) => collection(el, a[0]).length,
    at: (el, a) => reg(collection(el, a[0])[a[1]]),
    insertRow: (el, a) => { need(el, 'insertRow'); return reg(el.insertRow(a[0])); },
    deleteRow: (el, a) => { need(el, 'deleteRow'); el.deleteRow(a[0]); },
    rowIndex: (el) => {
      if (typeof el.rowIndex !== 'number') {
        throw new Error('The element ' + describe(el) + ' is no table row');
      }
      return el.rowIndex;
    },
    insertCell: (el, a) => { need(el, 'insertCell'); return reg(el.insertCell(a[0])); },
  };
  const calls = {
    element(handleToken, id, op, args) {
      if (handleToken !== token || elements[id] === undefined) return [1];
      if (!hasOwn(ops, op)) return [2, 'unknown element operation ' + op];
      // An error here is the evaluate call's script error.
      return [0, ops[op](elements[id], args)];
    },
    check() {
      return isHtml() ? [0, token] : [3];
    },
    item(name, index) {
      if (!isHtml()) return [3];
      if (typeof name !== 'string' || name === '' || !(index >= 0)) return [0, [token, -1]];
      // The engine's fast ways (its id map, its name lists), merged in document order.
      const byId = doc.querySelectorAll('#' + CSS.escape(name));
      const byName = doc.getElementsByName(name);
      let list;
      if (byName.length === 0) {
        list = byId;
      } else if (byId.length === 0) {
        list = byName;
      } else {
        list = Array.from(new Set([...byId, ...byName])).sort((a, b) =>
          a === b ? 0 : (a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1));
      }
      return [0, [token, reg(list[index])]];
    },
    markup() {
      if (!isHtml()) return [3];
      return [0, doc.documentElement.innerHTML];
    },
  };
  Object.defineProperty(window, '__pvxElements', {
    value: Object.freeze({
      doc,
      call(name, args) {
        if (!hasOwn(calls, name) || !Array.isArray(args)) return [2, 'unknown call ' + name];
        return calls[name].apply(undefined, args);
      },
    }),
    configurable: true, writable: true, enumerable: false,
  });
  })();
}
return window.__pvxElements.call(arguments[0], arguments[1]);
