// arguments[0]: the updates, each [element id, 'markup' or 'text', content], applied in
// order once every element has been found; arguments[1]: the id of the drop-down whose
// choice is committed ('' for none). find() and restoreChoices() come before this part.
var updates = arguments[0], targets = [];
var committed = arguments[1] === '' ? null : find(arguments[1]);
for (var i = 0; i < updates.length; ++i) {
  var element = find(updates[i][0]);
  if (element === null) {
    restoreChoices();
    throw new Error('页面上没有元素 ' + updates[i][0]);
  }
  targets.push(element);
}
for (var i = 0; i < updates.length; ++i) {
  if (updates[i][1] === 'markup') targets[i].innerHTML = updates[i][2];
  else targets[i].textContent = updates[i][2];
}
if (committed !== null && committed.tagName === 'SELECT') {
  for (var i = 0; i < committed.options.length; ++i)
    committed.options[i].defaultSelected = committed.options[i].selected;
}
return updates.length;
