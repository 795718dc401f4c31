// Scroller of a large result page (PagedResultPage.h). The page holds its first products;
// the others belong in #pvx-rest, in parts of data-per-part products (the last one may
// be shorter), numbered from 1. This script asks the program for the parts near the
// viewport (XMLHttpRequest to <document address>/part/<k>) and puts them between the
// spacers #pvx-above and #pvx-below, and takes out again those far from the viewport,
// so that the document stays small whatever the number of products. The parts in the
// document are always consecutive.
//
// Heights: a part that has been in the document keeps its measured height; one that has
// not is estimated from the height of the first products. The engine lays out at most
// about 33.5 million pixels, so when the parts are taller together than data-max-height,
// the region is drawn that high only: small scrolls move the content one to one, a jump
// (the scroll bar, Home, End) goes to the proportional place, and near either end of the
// region the two are the same. When small scrolls have gone so far from the proportional
// place that the parts near the viewport no longer fit between it and an end of the
// region, the scroll bar moves back towards the proportional place; what shows stays.
//
// A product's table is brought into view by window.pvxShowProduct(n), n its position in the
// result (the tables' data-product): the view jumps to the product's estimated place, and
// when its part has come in, its table is scrolled to the top of the view.
//
// It runs once, at the end of the page; it reads nothing of the page but the numbers on
// #pvx-rest, the position of the first table and the tables' data-product.
(function () {
  'use strict';
  const rest = document.getElementById('pvx-rest');
  const above = document.getElementById('pvx-above');
  const below = document.getElementById('pvx-below');
  if (!rest || !above || !below) return;
  const number = (name) => Number(rest.getAttribute(name));
  const firstProducts = number('data-first-products');
  const products = number('data-products');
  const perPart = number('data-per-part');
  const maxHeight = number('data-max-height');
  const count = Math.ceil(products / perPart);
  if (!(count > 0) || !(maxHeight > 0)) return;
  const address = document.URL + '/part/';

  // ---- heights: virtual offsets from the top of the region ---------------------------
  const heights = new Float64Array(count);
  const measured = new Uint8Array(count);
  const starts = new Float64Array(count + 1); // starts[count]: the region's whole height
  const productsOf = (i) => Math.min(perPart, products - i * perPart);

  function sum() {
    for (let i = 0; i < count; ++i) starts[i + 1] = starts[i] + heights[i];
  }
  // Estimates every part not yet measured from the first products' height.
  function estimate() {
    const table = document.querySelector('table');
    const restTop = rest.getBoundingClientRect().top;
    const top = table ? table.getBoundingClientRect().top : restTop;
    const each = firstProducts > 0 ? (restTop - top) / firstProducts : 0;
    const product = each > 0 ? each : 20;
    for (let i = 0; i < count; ++i) {
      if (!measured[i]) heights[i] = productsOf(i) * product;
    }
    sum();
  }
  const virtualHeight = () => starts[count];
  const realHeight = () => Math.min(virtualHeight(), maxHeight);
  // The part at virtual offset x (the first or last one beyond the region's ends).
  function partAt(x) {
    let lo = 0;
    let hi = count - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (starts[mid] <= x) lo = mid;
      else hi = mid - 1;
    }
    return lo;
  }

  // ---- real and virtual places of the viewport's top, relative to the region's top ---
  function edge() {
    return Math.min(3 * innerHeight, realHeight() / 4);
  }
  function toVirtual(y) {
    const total = virtualHeight();
    const real = realHeight();
    if (total <= real) return y;
    const e = edge();
    if (y <= e) return y;
    if (y >= real - e) return total - (real - y);
    return e + ((y - e) * (total - 2 * e)) / (real - 2 * e);
  }
  function toReal(x) {
    const total = virtualHeight();
    const real = realHeight();
    if (total <= real) return x;
    const e = edge();
    if (x <= e) return x;
    if (x >= total - e) return real - (total - x);
    return e + ((x - e) * (real - 2 * e)) / (total - 2 * e);
  }
  const realTop = () => -rest.getBoundingClientRect().top;

  // ---- state -------------------------------------------------------------------------
  const shown = []; // the elements of parts first .. end - 1
  let first = 0;
  let end = 0;
  let at = 0; // virtual place of the viewport's top
  let lastReal = 0; // real place seen or set last
  let asking = -1; // the part asked for, or -1
  let broken = false; // a part could not be had: ask for no more
  let target = -1; // the product whose table is to be shown once its part is in

  // Records the height of part i; a change above the viewport moves what it shows.
  function setHeight(i, height) {
    measured[i] = 1;
    const change = height - heights[i];
    if (change === 0) return;
    const wholeAbove = starts[i + 1] <= at;
    heights[i] = height;
    sum();
    if (wholeAbove) at += change;
  }

  function dropFirst() {
    const element = shown.shift();
    setHeight(first, element.offsetHeight);
    element.remove();
    ++first;
  }
  function dropLast() {
    const element = shown.pop();
    --end;
    setHeight(end, element.offsetHeight);
    element.remove();
  }

  // The parts that belong in the document: those within a screen above and two below the
  // viewport, as [from, to); none when the viewport is far above the region.
  function wanted() {
    const bottom = at + 2 * innerHeight;
    if (bottom <= 0) return [0, 0];
    return [partAt(Math.max(0, at - innerHeight)), partAt(bottom) + 1];
  }

  // Sizes the spacers so that the virtual place `at` is at the viewport's top. Drawn one
  // to one, the real place is the virtual one. Drawn shorter, the real place stays where
  // the user put it as long as the wanted parts fit above and below it; else it moves to
  // the proportional place, or as near to it as they fit (what shows stays), and parts in
  // the document that do not fit there go.
  function place() {
    const real = realHeight();
    let y = at;
    if (virtualHeight() > real) {
      // (Not the live place: parts just taken out may have let the engine clamp it.)
      y = lastReal;
      const [from, to] = wanted();
      const low = from < to ? at - starts[from] : 0;
      const high = from < to ? real - (starts[to] - at) : real;
      if (y < low || y > high) y = Math.max(low, Math.min(toReal(at), high));
      while (first < end && y - at + starts[first] < 0) dropFirst();
      while (first < end && y - at + starts[end] > real) dropLast();
      if (first === end) first = end = partAt(at);
    }
    const inside = starts[end] - starts[first];
    const top = Math.max(0, y - at + starts[first]);
    above.style.height = top + 'px';
    below.style.height = Math.max(0, real - top - inside) + 'px';
    const now = realTop();
    if (Math.abs(now - y) >= 1) window.scrollBy(0, y - now);
    lastReal = realTop();
  }

  function update() {
    follow();
    const view = innerHeight;
    const keepFrom = at - 3 * view;
    const keepTo = at + 4 * view;
    if (first < end && (starts[end] <= keepFrom || starts[first] >= keepTo)) {
      while (first < end) dropLast();
    }
    while (first < end && starts[first + 1] <= keepFrom) dropFirst();
    while (first < end && starts[end - 1] >= keepTo) dropLast();
    if (first === end) first = end = partAt(at);
    place();
    ask();
  }

  // Asks for the wanted part next to the parts in the document that is nearest to the
  // viewport.
  function ask() {
    if (asking >= 0 || broken) return;
    const [from, to] = wanted();
    let i = -1;
    if (first === end) {
      if (first >= from && first < to) i = first;
    } else {
      const down = end < to ? starts[end] - (at + innerHeight) : Infinity;
      const up = first > from ? at - starts[first] : Infinity;
      if (down !== Infinity || up !== Infinity) i = down <= up ? end : first - 1;
    }
    if (i < 0) return;
    asking = i;
    const request = new XMLHttpRequest();
    request.open('GET', address + (i + 1));
    request.onload = function () {
      asking = -1;
      if (request.status === 200) {
        put(i, request.responseText);
      } else {
        broken = true;
        console.error('The result page could not get part ' + (i + 1));
      }
      update();
    };
    request.onerror = function () {
      asking = -1;
      broken = true;
      console.error('The result page could not get part ' + (i + 1));
    };
    request.send();
  }

  // Puts the markup of part i into the document if it still joins the parts there.
  function put(i, markup) {
    follow();
    let before;
    if (i === end && (first < end || i === first)) before = below;
    else if (i === first - 1 && first < end) before = shown[0];
    else return;
    const element = document.createElement('div');
    element.setAttribute('data-part', String(i + 1));
    element.innerHTML = markup;
    rest.insertBefore(element, before);
    if (before === below) {
      shown.push(element);
      end = i + 1;
    } else {
      shown.unshift(element);
      first = i;
    }
    setHeight(i, element.offsetHeight);
    if (target >= 0) showTarget(element);
  }

  function tableOf(n, within) {
    return within.querySelector('table[data-product="' + n + '"]');
  }
  function showTarget(within) {
    const table = tableOf(target, within);
    if (!table) return;
    target = -1;
    table.scrollIntoView();
  }
  // Shows the table of product n (from 0): at once when it is in the document, else once
  // its part, asked for at its estimated place, has come in.
  window.pvxShowProduct = function (n) {
    target = -1;
    const shownTable = tableOf(n, document);
    if (shownTable) {
      shownTable.scrollIntoView();
      return;
    }
    const k = n - firstProducts;
    if (!(k >= 0 && k < products)) return;
    const i = Math.floor(k / perPart);
    target = n;
    const x = starts[i] + (heights[i] * (k - i * perPart)) / productsOf(i);
    const regionTop = rest.getBoundingClientRect().top + scrollY;
    window.scrollTo(0, regionTop + toReal(x));
    update();
  };

  // Takes in a scroll not followed yet (the scroll event comes with the next frame, so a
  // part may arrive before it): a small one moves the content one to one, a jump, or a
  // scroll to either end of the region, goes to the proportional place.
  function follow() {
    const y = realTop();
    if (Math.abs(y - lastReal) < 1) return;
    const real = realHeight();
    if (virtualHeight() <= real || y <= 0 || y + innerHeight >= real ||
        Math.abs(y - lastReal) > 2 * innerHeight) {
      at = toVirtual(y);
    } else {
      at += y - lastReal;
    }
    lastReal = y;
  }

  // The width changed: heights change. Every height is found again; the part at the
  // viewport's top stays there.
  function onResize() {
    const i = partAt(at);
    const within = heights[i] > 0 ? (at - starts[i]) / heights[i] : 0;
    const inRegion = at >= 0;
    measured.fill(0);
    for (let k = 0; k < shown.length; ++k) {
      heights[first + k] = shown[k].offsetHeight;
      measured[first + k] = 1;
    }
    estimate();
    lastReal = realTop();
    at = inRegion ? starts[i] + within * heights[i] : lastReal;
    update();
  }

  estimate();
  at = realTop();
  lastReal = at;
  first = end = partAt(Math.max(0, at));
  place();
  addEventListener('scroll', update, { passive: true });
  addEventListener('resize', onResize);
  // Parts are asked for once the page has loaded, so that its first products come first.
  if (document.readyState === 'complete') update();
  else addEventListener('load', update);
})();
