// The commands of a document of HtmlView (CommandQueue.cpp), in the program's own script
// world, after qwebchannel.js. The page's scripts cannot reach this world: they can neither
// call the program's channel object nor change what is sent through it.
//
// The page runtime (HtmlViewRuntime.js, in the page's world) announces every navigation the
// page starts as a "parvex-navigation" event on the document; the program hands the
// navigations that the engine caught to enqueue(). Each is queued here and sent to the
// program one at a time, with the page's state: what the program's state reader
// (window.__pvxState of this world, set by HtmlView::setCommandState) gives for the command's
// address, read when the command is made, or, behind others, when it is sent. The next
// command goes only when the program has said that it is done with the one before (done(),
// posted behind the program's own updates of the page), so that a command always brings the
// page as the commands before it left it.
(function () {
  'use strict';
  const doc = document;
  const win = window;
  if (win.__pvxCommands && win.__pvxCommands.doc === doc) return;

  const randoms = new Uint32Array(4);
  crypto.getRandomValues(randoms);
  const token = Array.from(randoms, (n) => n.toString(16).padStart(8, '0')).join('');
  const queue = [];
  let host = null;
  let sequence = 0;
  let inFlight = 0;
  let overdue = 0;

  function stateFor(address) {
    const reader = win.__pvxState;
    if (typeof reader !== 'function') return null;
    try {
      return reader(address);
    } catch (e) {
      return null;
    }
  }
  function pump() {
    openChannel();
    if (host === null || inFlight !== 0 || queue.length === 0 || doc !== document) return;
    const entry = queue.shift();
    inFlight = ++sequence;
    const state = entry.read ? entry.state : stateFor(entry.report[0]);
    // [address, form key, posts, query, document address, engine address, token, number,
    //  state]
    host.report(entry.report.concat([token, inFlight, state]));
    // The program always answers; should its answer never come (its view went away), the
    // queue must not stand still for good.
    const number = inFlight;
    overdue = setTimeout(function () { done(token, number); }, 30000);
  }
  function done(doneToken, number) {
    if (doneToken !== token || number !== inFlight) return false;
    clearTimeout(overdue);
    inFlight = 0;
    pump();
    return true;
  }
  function enqueue(report) {
    const entry = { report, read: false, state: null };
    // A command with none before it brings the page as it is now, even when the channel
    // is not open yet; one behind others, the page as they leave it.
    if (inFlight === 0 && queue.length === 0) {
      entry.state = stateFor(report[0]);
      entry.read = true;
    }
    queue.push(entry);
    pump();
  }

  doc.addEventListener('parvex-navigation', function (event) {
    let report = null;
    try {
      report = JSON.parse(String(event.detail));
    } catch (e) {
      return;
    }
    if (!Array.isArray(report) || typeof report[0] !== 'string') return;
    enqueue([report[0], report[1] | 0, !!report[2],
      typeof report[3] === 'string' ? report[3] : null, String(report[4]), null]);
  });

  // The channel is opened with the document's first command: a document that sends none
  // (most pages are only looked at) costs no round trip.
  let opened = false;
  function openChannel() {
    if (opened) return;
    opened = true;
    try {
      const channel = new QWebChannel(qt.webChannelTransport, function (ready) {
        host = ready.objects.parvexHost || null;
        pump();
      });
      // The channel's answers go to whichever document the view shows when they arrive: an
      // answer to a call of the document before has no callback here, and is let go.
      const handleResponse = channel.handleResponse;
      channel.handleResponse = function (message) {
        if (message && typeof channel.execCallbacks[message.id] === 'function') {
          handleResponse(message);
        }
      };
    } catch (e) { /* a view without its channel: no commands */ }
  }

  Object.defineProperty(win, '__pvxCommands', {
    value: Object.freeze({ doc, enqueue, done }),
    configurable: true, writable: true, enumerable: false,
  });
})();
