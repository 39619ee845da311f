#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "ui/controls.h"

// Conversions between the control layer's texts, fonts and colours and Qt's.
namespace ui {

inline QString toQt(const std::string& s) { return QString::fromStdString(s); }
inline std::string fromQt(const QString& s) { return s.toStdString(); }

QColor toQColor(Color c);
Qt::Alignment toQtAlignment(Align a);

// The layouts were drawn for Windows fonts that are not installed here: they map to DejaVu Sans,
// narrowed so that texts keep inside the designed geometry.
QFont mapFont(const Font& f);

// "Fighter (*.ftr)|*.ftr|All Files (*.*)|*.*" -> "Fighter (*.ftr);;All Files (*.*)". Qt takes a
// filter's patterns from the parentheses that end its name, separated by blanks, so a name
// that does not end with its own patterns gets them appended.
QString qtFileFilter(const std::string& filter);

// Message texts break lines with CR LF or a lone CR; Qt shows lines broken by LF.
QString messageText(const std::string& text);

// A label shows "&&" as one ampersand and drops the "&" that marks an accelerator.
QString labelText(const std::string& caption);

// What a typed change leaves in an edit that takes at most `maxLength` typed characters: the
// inserted part is cut to the room left, so a program-made longer text is never cut and can
// still be shortened. `cursor` is where the caret goes.
struct TypedText {
  QString text;
  int cursor;
};
TypedText limitTyped(const QString& before, const QString& typed, int maxLength);

}  // namespace ui
