// The comparison's page as the program changes it. Each update the program posts
// (pages/ComparePage.cpp) is this text, after the page scripts' find(key), and then one
// call of a function below with the update's arguments.
//
// Every update works on the table: the first element whose id or name is "compare_table",
// when it is a table; without it the update does nothing.
var table = find('compare_table');
var hasTable = table !== null && table.tagName === 'TABLE';

// Puts a remove link of the class `removeClass` at the start of `row`: an element of the
// row that is no cell of it (the table's cells stay the products' values), laid out as a
// cell. The names' row gets an empty element of its kind first, so that the columns stay
// over their values.
function addRemoveLink(row, removeClass, address) {
    var head = table.rows[0];
    if (head !== undefined && head.querySelector('.' + removeClass + '-head') === null) {
        var room = document.createElement('span');
        room.className = removeClass + '-head';
        head.insertBefore(room, head.firstChild);
    }
  var a = document.createElement('a');
  a.className = removeClass;
  a.href = address;
  a.textContent = '移除';
  row.insertBefore(a, row.firstChild);
}

// Appends a row with the texts of `values` and the remove link `address`.
function appendRow(removeClass, values, address) {
  if (!hasTable) return null;
  var row = table.insertRow(table.rows.length);
  values.forEach(function (value, i) {
    row.insertCell(i).textContent = value;
  });
  addRemoveLink(row, removeClass, address);
  return true;
}

// Gives product row i + 1 the remove link addresses[i].
function addRemoveLinks(removeClass, addresses) {
  if (!hasTable) return null;
  addresses.forEach(function (address, i) {
    var row = table.rows[i + 1];
    if (row !== undefined) addRemoveLink(row, removeClass, address);
  });
  return true;
}

// Shows every cell of every row without a mark, then hides the columns of `hidden` in
// every row that has them and marks the cells [row, column] of `marks` with `colour`. A
// shown cell gets back its own display (a table cell): "block" would take it out of its
// row, and the engine would stack the cells of a product one under the other.
function showCells(hidden, marks, colour) {
  if (!hasTable) return null;
  Array.from(table.rows).forEach(function (row) {
    var cells = row.cells;
    for (var i = 0; i < cells.length; ++i) {
      cells[i].style.display = '';
      cells[i].style.backgroundColor = '';
    }
    hidden.forEach(function (k) {
      if (k < cells.length) cells[k].style.display = 'none';
    });
  });
  marks.forEach(function (m) {
    var row = table.rows[m[0]];
    if (row !== undefined && m[1] < row.cells.length)
      row.cells[m[1]].style.backgroundColor = colour;
  });
  return true;
}
