#pragma once
// What a screen reader sees of a window: a form that says it is a dialog
// is one (a screen reader then reads its text as it opens, which it never
// does for a plain frame), named by the form's accessible name or else by
// its caption; and a form's labels laid out as a table read as a table,
// with named columns, in place of the labels one by one.

class QAccessibleInterface;
class QObject;

namespace velmo {

// The interface of a window that is a dialog, or of the widget that holds
// a window's table; nullptr for anything else. Installed with the parts'
// interfaces by installaAccessibilita().
QAccessibleInterface* interfacciaFinestra(QObject* oggetto);

}  // namespace velmo
