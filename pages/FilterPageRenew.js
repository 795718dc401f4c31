// Comes before the filter page's updates when its drop-downs are made again for a changed
// configuration list or switch: only the filter page holds the switches, and any other
// page the main view shows now is left as it is.
if (find('browseswitches') === null) return null;
