// The configuration list's page as the program changes it. Each update the program posts
// (pages/ListPage.cpp) is this text, after the page scripts' find(key), and then one call of
// a function below with the update's arguments.
//
// Every update finds the table "list" first, and fails plainly without it.
var table = find('list');
if (table === null || table.tagName !== 'TABLE')
  throw new Error('配置单页面中没有表格 list');

// A new last row: the kind as text in the first cell, the item's markup in the second.
function append(kind, fragment) {
  var row = table.insertRow(table.rows.length);
  var first = row.insertCell(row.cells.length);
  first.setAttribute('width', '20%');
  first.textContent = kind;
  row.insertCell(row.cells.length).innerHTML = fragment;
}

// Appends every [kind, fragment] pair of `items`, in order.
function appendAll(items) {
  items.forEach(function (item) {
    append(item[0], item[1]);
  });
  return table.rows.length;
}

// Row `index` (from 0) gets `fragment` as its second cell's markup.
function replaceItem(index, fragment) {
  var row = table.rows[index];
  if (row === undefined || row.cells.length < 2)
    throw new Error('配置单中没有第 ' + (index + 1) + ' 行');
  row.cells[1].innerHTML = fragment;
  return true;
}

function deleteRow(index) {
  table.deleteRow(index);
  return true;
}

// The n-th span "del" belongs to row n: one display for the spans of all rows, and for the
// compatibility warnings.
function showDeleteLinks(display) {
  var spans = document.querySelectorAll('[id="del"]');
  var n = Math.min(table.rows.length, spans.length);
  for (var i = 0; i < n; ++i) spans[i].style.display = display;
  var warnings = document.getElementById('compatwarnings');
  if (warnings !== null) warnings.style.display = display;
  return n;
}

// Shows or hides the compatibility warnings alone (printed when the user asks for them).
function showWarningsBlock(display) {
  var warnings = document.getElementById('compatwarnings');
  if (warnings !== null) warnings.style.display = display;
  return warnings !== null;
}

// The compatibility warnings `lines` under the table, one a line; none: no lines.
function showWarnings(lines) {
  var old = document.getElementById('compatwarnings');
  if (old !== null) old.remove();
  if (lines.length === 0) return 0;
  var box = document.createElement('div');
  box.id = 'compatwarnings';
  box.style.cssText = 'padding-top:10px;color:#C00000';
  lines.forEach(function (line) {
    var div = document.createElement('div');
    div.textContent = line;
    box.appendChild(div);
  });
  table.parentNode.insertBefore(box, table.nextSibling);
  return lines.length;
}
