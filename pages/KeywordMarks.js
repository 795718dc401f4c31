// Wraps each occurrence of arguments[0] in the text of a table cell into a span of the
// background colour arguments[1]. The texts are split, never changed.
var word = arguments[0], colour = arguments[1];
if (word === '') return 0;
function lower(s) { return s.replace(/[A-Z]/g, function (c) { return c.toLowerCase(); }); }
var key = lower(word);
function inCell(node) {
  for (var p = node.parentNode; p !== null; p = p.parentNode) {
    if (p.tagName === 'TD') return true;
  }
  return false;
}
var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
var nodes = [];
while (walker.nextNode()) {
  if (inCell(walker.currentNode)) nodes.push(walker.currentNode);
}
var count = 0;
nodes.forEach(function (node) {
  var at = lower(node.nodeValue).indexOf(key);
  while (at >= 0) {
    var hit = node.splitText(at);
    node = hit.splitText(key.length);
    var span = document.createElement('span');
    span.className = 'pvx-keyword';
    span.style.backgroundColor = colour;
    hit.parentNode.replaceChild(span, hit);
    span.appendChild(hit);
    ++count;
    at = lower(node.nodeValue).indexOf(key);
  }
});
return count;
