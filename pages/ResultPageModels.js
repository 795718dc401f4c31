// The models of a result page of many products as links, each to its product's table
// (ResultPageExtras.h). They stand in the box #pvx-models, data-count links in rows of as
// many as its width takes, data-per-part links a part. The box asks the program for the
// parts in and near its view (XMLHttpRequest to <document address>/part/<k>, parts
// data-first-part on) and drops those far from it, so the page never holds every link.
// A link shows its product's table at the top of the view; on a page of parts the
// scroller brings the table's part in first (window.pvxShowProduct).
(function () {
  'use strict';
  const box = document.getElementById('pvx-models');
  if (!box) return;
  const number = (name) => Number(box.getAttribute(name));
  const count = number('data-count');
  const firstPart = number('data-first-part');
  const perPart = number('data-per-part');
  if (!(count > 0) || !(perPart > 0)) return;
  const address = document.URL + '/part/';
  const cellWidth = 160;
  const lineHeight = 20;

  const space = document.createElement('div');
  box.appendChild(space);
  const parts = new Map(); // part (from 0) -> its element
  let columns = 1;
  let asking = false;
  let broken = false;

  function placeLinks(element, part) {
    const links = element.children;
    for (let i = 0; i < links.length; ++i) {
      const n = part * perPart + i;
      links[i].style.left = (n % columns) * cellWidth + 'px';
      links[i].style.top = Math.floor(n / columns) * lineHeight + 'px';
    }
  }
  function layout() {
    columns = Math.max(1, Math.floor(box.clientWidth / cellWidth));
    space.style.height = Math.ceil(count / columns) * lineHeight + 'px';
    parts.forEach(placeLinks);
  }
  // The parts holding the links in view, as [from, to].
  function wanted() {
    const top = Math.floor(box.scrollTop / lineHeight) * columns;
    const bottom = (Math.floor((box.scrollTop + box.clientHeight) / lineHeight) + 1) * columns;
    return [Math.floor(top / perPart), Math.floor((Math.min(count, bottom) - 1) / perPart)];
  }
  function update() {
    const [from, to] = wanted();
    parts.forEach((element, part) => {
      if (part < from - 1 || part > to + 1) {
        element.remove();
        parts.delete(part);
      }
    });
    if (asking || broken) return;
    for (let part = from; part <= to; ++part) {
      if (!parts.has(part)) {
        ask(part);
        return;
      }
    }
  }
  function ask(part) {
    asking = true;
    const request = new XMLHttpRequest();
    request.open('GET', address + (firstPart + part));
    request.onload = function () {
      asking = false;
      if (request.status === 200) {
        put(part, request.responseText);
      } else {
        broken = true;
        console.error('The result page could not get its model links ' + (part + 1));
      }
      update();
    };
    request.onerror = function () {
      asking = false;
      broken = true;
      console.error('The result page could not get its model links ' + (part + 1));
    };
    request.send();
  }
  function put(part, markup) {
    if (parts.has(part)) return;
    const element = document.createElement('div');
    element.innerHTML = markup;
    placeLinks(element, part);
    parts.set(part, element);
    space.appendChild(element);
  }

  function show(n) {
    if (typeof window.pvxShowProduct === 'function') {
      window.pvxShowProduct(n);
      return;
    }
    const table = document.querySelector('table[data-product="' + n + '"]');
    if (table) table.scrollIntoView();
  }
  box.addEventListener('click', function (event) {
    const link = event.target.closest('a[data-product]');
    if (!link) return;
    event.preventDefault();
    show(Number(link.getAttribute('data-product')));
  });
  box.addEventListener('scroll', update, { passive: true });
  addEventListener('resize', function () {
    layout();
    update();
  });
  layout();
  update();
})();
