// Puts every drop-down back to its last committed choice (its default-selected option,
// which the updates of a finished step set): a step that failed leaves the page as it was
// before the user's choice, not the choice without its consequences.
document.querySelectorAll('select').forEach(function (select) {
  for (var i = 0; i < select.options.length; ++i) {
    if (select.options[i].defaultSelected) {
      if (select.selectedIndex !== i) select.selectedIndex = i;
      return;
    }
  }
  if (select.options.length > 0 && select.selectedIndex !== 0) select.selectedIndex = 0;
});
