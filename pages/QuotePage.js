// The quote's page as the program reads and changes it (pages/QuotePage.cpp): the state its
// edit command brings, and the program's copy shown again after an edit. The program runs
// this text and then one call of a function below with its arguments.

// The fields' texts in row order for the edit command (`address`), null for any other.
function quoteState(address) {
  if (String(address).toUpperCase().indexOf('QUOTE:') !== 0) return null;
  function texts(name) {
    return Array.from(document.getElementsByName(name), function (f) {
      return String(f.value); });
  }
  function text(id) {
    var f = document.getElementById(id);
    return f === null ? '' : String(f.value);
  }
  return {quantities: texts('qty'), prices: texts('price'),
          customer: text('customer'), note: text('note'),
          otherTexts: texts('otext'), otherQuantities: texts('oqty'), otherPrices: texts('oprice')};
}

// items: [[quantity, price, amount, quantity refused, printed price, kept price's tooltip
// ('' when the price is not the shop's kept one)], ...]. A field keeps
// what the user typed (it may have been typed since the command was sent); only a quantity
// the program refused is set back. The printed texts follow the program's copy.
// others: [[quantity, price, amount, quantity refused, printed price, text], ...] of the
// other lines, shown alike.
function showQuote(items, total, customer, note, others) {
  function show(field, value, force, printedText) {
    if (field === null) return;
    if (force && field.value !== value) field.value = value;
    var printed = field.nextElementSibling;
    if (printed !== null) printed.textContent = printedText === undefined ? value : printedText;
  }
  var quantities = document.getElementsByName('qty');
  var prices = document.getElementsByName('price');
  var amounts = document.querySelectorAll('td.amount');
  items.forEach(function (item, i) {
    show(quantities[i] || null, item[0], item[3]);
    show(prices[i] || null, item[1], false, item[4]);
    var cell = prices[i] ? prices[i].parentElement : null;
    if (cell !== null) {
      cell.className = item[5] === '' ? '' : 'kept';
      if (item[5] === '') cell.removeAttribute('title'); else cell.title = item[5];
    }
    if (amounts[i]) amounts[i].textContent = item[2];
  });
  var oquantities = document.getElementsByName('oqty');
  var oprices = document.getElementsByName('oprice');
  var otexts = document.getElementsByName('otext');
  var oamounts = document.querySelectorAll('td.oamount');
  (others || []).forEach(function (line, i) {
    show(oquantities[i] || null, line[0], line[3]);
    show(oprices[i] || null, line[1], false, line[4]);
    show(otexts[i] || null, line[5], false);
    if (oamounts[i]) oamounts[i].textContent = line[2];
  });
  var totalCell = document.getElementById('total');
  if (totalCell !== null) totalCell.textContent = total;
  show(document.getElementById('customer'), customer, false);
  show(document.getElementById('note'), note, false);
  return true;
}
