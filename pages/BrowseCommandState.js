// What the main view's pages send with a command; arguments[0] is the command's address.
// find() comes before this part. A page holds at most a few thousand rows; a hostile
// "Field99999999" does not make the state that long.
var command = String(arguments[0]).toUpperCase();
var choices = command.indexOf('SELECTCHANGED:') === 0 ||
              command.indexOf('SEARCH:') === 0 ||
              command.indexOf('FITONLY:') === 0 ||
              command.indexOf('SHOWCOUNTS:') === 0 ||
              command.indexOf('ADDTOLIST:') === 0;
var product = command.indexOf('ADDTOLIST:') === 0 ||
              command.indexOf('ADDTOCOMPARE:') === 0;
if (!choices && !product) return null;
var state = {};
if (choices) {
  // The filter page: the caption "Field<n>" and the drop-down "value<n>" of each row.
  var rows = 0;
  byKey.forEach(function (element, key) {
    var m = /^(?:Field|value)([0-9]{1,4})$/.exec(key);
    if (m) rows = Math.max(rows, Number(m[1]));
  });
  var captions = [], values = [];
  for (var n = 1; n <= rows; ++n) {
    var field = find('Field' + n);
    captions.push(field === null ? null : field.textContent);
    var select = find('value' + n);
    values.push(select === null || select.tagName !== 'SELECT' ? null : select.value);
  }
  state.captions = captions;
  state.values = values;
  if (command.indexOf('SEARCH:') === 0) {
    document.querySelectorAll('select').forEach(function (select) {
      for (var i = 0; i < select.options.length; ++i) {
        var option = select.options[i];
        if (option.selected) option.setAttribute('selected', 'selected');
        else option.removeAttribute('selected');
      }
    });
    // The parser made every line end of the page's own text a LF, so a CR in the
    // document comes from a text of the data: written as a reference, it reads back as
    // the CR it is when the markup is loaded again.
    state.markup = document.documentElement.innerHTML.replace(/\r/g, '&#13;');
  }
}
if (product) {
  // The product shown: the first table "mytable" (the filter page's or the product
  // page's), a drop-down's choice standing for its row's value, and the model chosen in
  // "value2".
  var chosen = find('value2');
  state.model = chosen === null || !('value' in chosen) || chosen.value === undefined ||
    chosen.value === null ? null : String(chosen.value);
  var table = find('mytable');
  if (table !== null && table.tagName === 'TABLE') {
    var names = [], shown = [];
    Array.from(table.rows).forEach(function (row, i) {
      var cells = row.cells;
      names.push(cells.length > 0 ? cells[0].textContent : '');
      var select = find('value' + (i + 1));
      if (select !== null && select.tagName === 'SELECT') shown.push(select.value);
      else shown.push(cells.length > 1 ? cells[1].textContent : '');
    });
    var model = find('value2');
    state.product = {names: names, values: shown,
      model: model === null ? null : (model.value === undefined ? '' :
        String(model.value))};
  }
}
return state;
