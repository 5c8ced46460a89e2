#pragma once
// Window captions from the program folder's language files ("<form name>.eng" or ".ita"):
// the first "key = value" line gives the window title ("nochange" keeps it), every further line
// the caption of the frames, check boxes, menus, menu items and labels whose objectName equals
// its key. Buttons, option buttons, text boxes, lists and tabs keep their captions.

class QString;
class QWidget;

// A language file missing from the program folder is logged once by name, and the window takes
// the built-in captions of the chosen language (the shipped file, built into the program); so
// does a window whose file is refused (no regular file, or too large), with the reason logged.
void ReadLabel(QWidget* form);
// The text of `key` in the window's language file of the language in force (a message that no
// control shows); empty when the file has no such key.
QString LabelText(const QWidget* form, const char* key);
// Writes the window's English language file from its current captions.
void WriteLabel(QWidget* form);
