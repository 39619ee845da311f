// The widgets of a form's controls: creation, the user's input, and the program's changes.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/qt/qt_captions.h"
#include "ui/qt/qt_data_views.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_view.h"
#include "ui/qt/qt_window.h"
#include "ui/user_input.h"

namespace ui {

namespace {

// Pictures, labels and bevels are drawn on their window, beneath every control that takes
// input, whatever their order of declaration.
bool isWindowed(Kind k) { return k != Kind::Image && k != Kind::Label && k != Kind::Bevel; }

// Asked by applyTabOrder: the kinds left out here get no place in the tab order and no focus
// policy from it.
bool takesFocus(Kind k) { return k != Kind::Image && k != Kind::Label && k != Kind::Bevel; }

void setTextColor(QWidget* w, QPalette::ColorRole role, Color c) {
  QPalette p = w->palette();
  // Disabled controls keep the style's grey.
  p.setColor(QPalette::Active, role, toQColor(c));
  p.setColor(QPalette::Inactive, role, toQColor(c));
  w->setPalette(p);
}

// Buttons fill with the style's button grey unless told to use the window role.
void fillWithFormColour(QWidget* w, Color formColor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, toQColor(formColor));
  w->setPalette(p);
  // The role chooses which palette colour fills the widget, and auto fill makes Qt paint it before
  // the widget draws itself.
  w->setBackgroundRole(QPalette::Window);
  w->setAutoFillBackground(true);
}

// Expects rows packed without padding, three bytes a pixel: a 100 by 50 picture needs 15000 bytes.
// An empty picture or a shorter buffer gives a null pixmap, so nothing is read past the end.
QPixmap toPixmap(const Picture& pic) {
  if (pic.empty() || pic.rgb.size() < static_cast<std::size_t>(pic.width) * pic.height * 3)
    return {};
  // The row length is passed because QImage otherwise assumes rows aligned to four bytes: a width
  // of 5 has 15 bytes here, not 16.
  const QImage image(pic.rgb.data(), pic.width, pic.height, qsizetype{pic.width} * 3,
                     QImage::Format_RGB888);
  // The first QImage only borrows the picture's buffer; the copy owns its pixels, so the pixmap
  // does not depend on how long the picture lives.
  return QPixmap::fromImage(image.copy());
}

// Marks a field whose text is not used; no palette role names an error colour.
const QString kUnusableStyle = QStringLiteral("QLineEdit { border: 2px solid #d32f2f; }");

// A stale result keeps its colours and its enabled state; it is only drawn faded.
constexpr qreal kStaleOpacity = 0.4;

// Draws a form's field captions over its picture; clicks go through to what lies beneath.
class CaptionLayer : public QWidget {
 public:
  // Keeps a reference to the form and reads its captions at each paint, so the form must outlive
  // the layer. The size is taken once, from the client size at construction.
  CaptionLayer(const Form& form, QWidget* parent) : QWidget(parent), form_(form) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, form.clientWidth, form.clientHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintOutlinedCaptions(p, form_.fieldCaptions);
  }

 private:
  const Form& form_;
};

// A label drawn as the field captions are, in its own colour: legible over a light picture.
class OutlinedLabel : public QLabel {
 public:
  explicit OutlinedLabel(QWidget* parent) : QLabel(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    const QFontMetricsF fm(font());
    const QRectF area = contentsRect();
    QPainterPath outline;
    qreal baseline = area.top() + fm.ascent();
    for (const QString& line : text().split('\n')) {
      const qreal w = fm.horizontalAdvance(line);
      qreal x = area.left();
      if (alignment() & Qt::AlignHCenter)
        x = area.center().x() - w / 2;
      else if (alignment() & Qt::AlignRight)
        x = area.right() - w;
      // Whole-pixel origins keep the letters crisp.
      outline.addText(std::round(x), std::round(baseline), font(), line);
      baseline += fm.lineSpacing();
    }
    QPainter p(this);
    paintOutlinedText(p, outline, palette().color(QPalette::WindowText));
  }
};

// Joins with '\n' and adds no final break, the form toPlainText gives back, so that syncMemo can
// compare the two directly.
QString memoText(const Memo& m) {
  QStringList lines;
  for (const std::string& l : m.lines()) lines << toQt(l);
  return lines.join('\n');
}

void syncEdit(const Edit& e, QLineEdit* le) {
  const QString text = toQt(e.text());
  // setText moves the cursor to the end and drops the undo history, so an equal text is left
  // alone. This matters while the user types, since userEdited ends with a sync.
  if (le->text() != text) le->setText(text);
  le->setReadOnly(e.readOnly);
  setTextColor(le, QPalette::Text, e.fontColor());
}

void syncLabel(const Label& l, QLabel* lb) {
  lb->setText(labelText(l.caption()));
  setTextColor(lb, QPalette::WindowText, l.fontColor());
  // Measured after the new text is set; the label grows or shrinks from its top left corner,
  // whatever its alignment.
  if (l.autoSize) lb->resize(lb->sizeHint());
}

// Refills the list only when its texts differ, since clearing it would also lose the scroll
// position on a mere change of selection or colour. The row changes made here emit
// currentRowChanged, so the caller must have the widget's signals blocked, as syncControl does.
void syncListBox(const ListBox& l, QListWidget* lw) {
  QStringList items;
  for (const std::string& s : l.items()) items << toQt(s);
  bool same = lw->count() == items.size();
  // A differing count makes `same` false before the loop starts, so items[i] stays within range.
  for (int i = 0; same && i < lw->count(); ++i) same = lw->item(i)->text() == items[i];
  if (!same) {
    lw->clear();
    lw->addItems(items);
  }
  if (l.itemIndex() < 0) {
    lw->setCurrentRow(-1);
    lw->clearSelection();
  } else {
    lw->setCurrentRow(l.itemIndex());
  }
  setTextColor(lw, QPalette::Text, l.fontColor());
}

void syncMemo(const Memo& m, QPlainTextEdit* pt) {
  const QString text = memoText(m);
  if (pt->toPlainText() != text) {
    // An empty document still has one block, so it is counted as 0 lines. The first line written
    // to an empty memo then counts as added: 1 > 0 scrolls to the end, while replacing three lines
    // with three others keeps the scroll position.
    const int lines = pt->document()->isEmpty() ? 0 : pt->blockCount();
    // Read before setPlainText, which resets the scroll position.
    const int scroll = pt->verticalScrollBar()->value();
    pt->setPlainText(text);
    if (static_cast<int>(m.lines().size()) > lines) {
      // An added line is scrolled into view, as a log is read from its end.
      pt->moveCursor(QTextCursor::End);
      pt->verticalScrollBar()->setValue(pt->verticalScrollBar()->maximum());
    } else {
      pt->verticalScrollBar()->setValue(scroll);
    }
  }
  QTextOption option = pt->document()->defaultTextOption();
  option.setAlignment(toQtAlignment(m.alignment));
  pt->document()->setDefaultTextOption(option);
  setTextColor(pt, QPalette::Text, m.fontColor());
}

}  // namespace

// Creates a widget for each control, brings it to the control's state and then connects its input.
// The stacking is settled at the end, once all the widgets exist: raising them one by one during
// creation would let a later picture cover an earlier field.
void QtFormView::buildControls() {
  const bool hasMenu = !form_.menu().empty();
  for (Control* c : form_.controls()) {
    QWidget* w = createWidget(*c);
    w->setObjectName(toQt(c->name()));
    w->setFont(mapFont(c->parentFont ? form_.font : c->font));
    w->setGeometry(c->geometry.x, c->geometry.y, c->geometry.w, c->geometry.h);
    if (!c->help.name.empty()) w->setAccessibleName(toQt(c->help.name));
    if (!c->help.description.empty()) {
      w->setAccessibleDescription(toQt(c->help.description));
      w->setWhatsThis(toQt(c->help.description));
    }
    // Entered before the first sync, which looks up the control's widget and does nothing without
    // one. Font and geometry are set earlier still, because an autosized label is measured in its
    // font and then overrides the designed size.
    widgets_[c] = w;
    syncControl(*c);
    connectInput(*c, w);
    if (hasMenu && (c->kind() == Kind::Edit || c->kind() == Kind::Memo))
      window_->preferMenuShortcuts(w);
  }
  if (!form_.fieldCaptions.empty()) {
    // Over the picture and the labels, beneath every control that takes input.
    captionLayer_ = new CaptionLayer(form_, client_);
    captionLayer_->raise();
  }
  // Each raise puts a widget on top of its siblings, so these controls end up above the caption
  // layer and keep their declaration order among themselves.
  for (Control* c : form_.controls())
    if (isWindowed(c->kind())) widgets_[c]->raise();
}

void QtFormView::syncCaptions() {
  // The layer is made only if the form had captions when its controls were built.
  if (captionLayer_) captionLayer_->setVisible(form_.captionsShown());
}

// Fades or restores the controls marked as results; the others are left alone. The presence of a
// graphics effect serves as the record of being faded, so repeated calls change nothing, and no
// other code may put an effect on these widgets without confusing this test.
void QtFormView::syncStale() {
  for (Control* c : form_.controls()) {
    if (!c->result) continue;
    QWidget* w = widget(*c);
    if (!w) continue;
    const bool faded = w->graphicsEffect() != nullptr;
    if (form_.stale() && !faded) {
      auto* effect = new QGraphicsOpacityEffect(w);
      effect->setOpacity(kStaleOpacity);
      // The widget takes ownership of the effect, and setting nullptr below deletes it.
      w->setGraphicsEffect(effect);
    } else if (!form_.stale() && faded) {
      w->setGraphicsEffect(nullptr);
    }
  }
}

// Makes the widget and sets what syncKind does not repeat, such as alignment, scroll bars and
// selection mode. Each widget is a child of client_, which owns it. The widget class chosen for a
// kind must match the casts in connectInput and syncKind.
QWidget* QtFormView::createWidget(Control& c) {
  switch (c.kind()) {
    case Kind::Edit: {
      auto& e = static_cast<Edit&>(c);
      auto* w = new QLineEdit(client_);
      // No setMaxLength: it would cut the texts the program sets; typing is limited instead.
      w->setReadOnly(e.readOnly);
      w->setAlignment(toQtAlignment(e.alignment) | Qt::AlignVCenter);
      return w;
    }
    case Kind::ComboBox: {
      auto* w = new QComboBox(client_);
      w->setEditable(false);
      // The items are filled in here; syncKind afterwards selects among them by index.
      for (const std::string& item : static_cast<ComboBox&>(c).items()) w->addItem(toQt(item));
      return w;
    }
    case Kind::CheckBox: {
      auto* w = new QCheckBox(toQt(static_cast<CheckBox&>(c).caption()), client_);
      // Filled with the form's colour, so the caption stays legible over a picture.
      fillWithFormColour(w, form_.color);
      return w;
    }
    case Kind::RadioButton: {
      auto* w = new QRadioButton(toQt(static_cast<RadioButton&>(c).caption()), client_);
      fillWithFormColour(w, form_.color);
      // Groups are the control layer's, not the parent widget's.
      w->setAutoExclusive(false);
      return w;
    }
    case Kind::Button: {
      auto& b = static_cast<Button&>(c);
      auto* w = new QPushButton(toQt(b.caption()), client_);
      // Auto-default would let a focused button in a dialog act as its default; with it off, that
      // role stays with the button marked isDefault.
      w->setAutoDefault(false);
      w->setDefault(b.isDefault);
      return w;
    }
    case Kind::Label: {
      auto& l = static_cast<Label&>(c);
      auto* w = l.outlined ? new OutlinedLabel(client_) : new QLabel(client_);
      // QLabel would otherwise detect rich text by itself and render a caption that looks like
      // markup.
      w->setTextFormat(Qt::PlainText);
      w->setAlignment(toQtAlignment(l.alignment) | Qt::AlignTop);
      w->setAutoFillBackground(!l.transparent);
      return w;
    }
    case Kind::ListBox: {
      auto* w = new QListWidget(client_);
      w->setSelectionMode(QAbstractItemView::SingleSelection);
      return w;
    }
    case Kind::Memo: {
      auto& m = static_cast<Memo&>(c);
      auto* w = new QPlainTextEdit(client_);
      // The control layer has no typed input for memos: they are the program's output.
      w->setReadOnly(true);
      w->setVerticalScrollBarPolicy(m.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
      w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      return w;
    }
    case Kind::Image: {
      auto* w = new QLabel(client_);
      w->setScaledContents(static_cast<Image&>(c).stretch);
      w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return w;
    }
    case Kind::Bevel: {
      auto* w = new QFrame(client_);
      w->setFrameStyle(QFrame::Box | QFrame::Sunken);
      // Clicks inside the frame reach whatever lies beneath it.
      w->setAttribute(Qt::WA_TransparentForMouseEvents);
      return w;
    }
    case Kind::Table:
      return createTableWidget(client_);
    case Kind::Chart:
      return createChartWidget(client_);
  }
  return new QWidget(client_);
}

// Connects the signal that stands for the user's input on each kind. textEdited, activated and
// clicked are not emitted by program calls such as setText or setChecked; the list box has no such
// signal here and relies on blocking. The lambdas hold references to the controls, so these must
// outlive the connections, which end with the widget given as context.
void QtFormView::connectInput(Control& c, QWidget* w) {
  // After a choice or click, refused or not, the widget shows the control's state again.
  auto chosen = [this, &c](int i) {
    userAction([&c, i] { chooseItem(c, i, InputSource::Window); });
    syncControl(c);
  };
  auto clicked = [this, &c] {
    userAction([&c] { clickControl(c, InputSource::Window); });
    syncControl(c);
  };
  switch (c.kind()) {
    case Kind::Edit: {
      auto* e = static_cast<QLineEdit*>(w);
      QObject::connect(e, &QLineEdit::textEdited, e,
                       [this, &c, e] { userEdited(static_cast<Edit&>(c), e); });
      break;
    }
    case Kind::ComboBox:
      QObject::connect(static_cast<QComboBox*>(w), &QComboBox::activated, w, chosen);
      break;
    case Kind::CheckBox:
      QObject::connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, w, clicked);
      break;
    case Kind::RadioButton:
      QObject::connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, w, clicked);
      break;
    case Kind::Button:
      // A push button has no chosen or checked state to put back, so no sync follows the click.
      QObject::connect(static_cast<QPushButton*>(w), &QPushButton::clicked, w,
                       [this, &c] { userAction([&c] { clickControl(c, InputSource::Window); }); });
      break;
    case Kind::ListBox:
      // Program-made selections are blocked, so a row change here is the user's.
      QObject::connect(static_cast<QListWidget*>(w), &QListWidget::currentRowChanged, w,
                       [chosen](int row) {
                         // Row -1 means that no row is current, which is not a choice.
                         if (row >= 0) chosen(row);
                       });
      break;
    default:
      break;
  }
}

// Runs after the widget has already taken the keystroke, while the control still holds the text
// from before it. The limited text goes back into the widget first, then to the control as a user
// action, and the final sync shows whatever the control ended up with.
void QtFormView::userEdited(Edit& edit, QLineEdit* w) {
  const QString before = toQt(edit.text());
  const TypedText typed = limitTyped(before, w->text(), edit.maxLength);
  if (typed.text != w->text()) {
    const QSignalBlocker block(w);
    w->setText(typed.text);
    // setText has moved the cursor to the end, so it is put back where the limited typing leaves
    // it.
    w->setCursorPosition(typed.cursor);
  }
  // When the limit leaves the text as it was, no action runs and no change handler is started. The
  // action holds `typed` by reference, so it must finish before this method returns.
  if (typed.text != before)
    userAction([&edit, &typed] {
      typeText(edit, fromQt(typed.text), InputSource::Window, Typing::InPlace);
    });
  syncControl(edit);
}

// Needs buildControls to have run, as it reads widgets_ directly. A negative tabOrder keeps a
// control out of the chain, though a click can still focus it.
void QtFormView::applyTabOrder() {
  std::vector<Control*> order;
  for (Control* c : form_.controls()) {
    if (!takesFocus(c->kind())) continue;
    if (c->tabOrder >= 0)
      order.push_back(c);
    else
      widgets_[c]->setFocusPolicy(Qt::ClickFocus);
  }
  // Stable, so controls with equal numbers keep their declaration order: A, B and C numbered 2, 0
  // and 0 come out as B, C, A.
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->tabOrder < b->tabOrder; });
  // Links neighbours from front to back, each call placing a widget after the one just linked; B,
  // C, A gives the pairs B-C and C-A.
  for (std::size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(widgets_[order[i - 1]], widgets_[order[i]]);
  if (!order.empty()) widgets_[order.front()]->setFocus();
}

void QtFormView::controlChanged(Control& control) {
  // The program's changes arrive here and are dropped once closing_ is set.
  if (!closing_) syncControl(control);
}

// Brings one widget fully into line with its control; both the program's changes and the end of a
// user's input come through here. It can be called at any time and repeated freely, since it reads
// all state from the control.
void QtFormView::syncControl(Control& c) {
  QWidget* w = widget(c);
  if (!w) return;
  // Blocks the widget's signals until the method returns. Without it a selection set by the
  // program would emit currentRowChanged and come back as the user's choice.
  const QSignalBlocker block(w);
  w->setHidden(!c.visible());
  w->setEnabled(c.enabled());
  w->setToolTip(c.showHint() ? toQt(c.hint()) : QString());
  syncKind(c, w);
  // Comes last because the mark's reason must overwrite the hint set above; once the mark is gone,
  // the next sync leaves the hint in place.
  syncMark(c, w);
}

void QtFormView::syncMark(Control& c, QWidget* w) {
  // The reason replaces the hint's tooltip while the mark lasts.
  if (!c.unusable().empty()) w->setToolTip(toQt(c.unusable()));
  const QString style = c.unusable().empty() ? QString() : kUnusableStyle;
  // Setting a style sheet makes Qt restyle the widget even if the text is the same, so it is done
  // only on a change.
  if (w->styleSheet() != style) w->setStyleSheet(style);
}

// Copies the state particular to each kind. The casts are unchecked and rely on createWidget
// having made the matching widget, so a kind changed in one switch must be changed in the other.
void QtFormView::syncKind(Control& c, QWidget* w) {
  switch (c.kind()) {
    case Kind::Edit:
      syncEdit(static_cast<Edit&>(c), static_cast<QLineEdit*>(w));
      break;
    case Kind::ComboBox: {
      auto* cb = static_cast<QComboBox*>(w);
      // An index of -1 shows the box with nothing chosen.
      cb->setCurrentIndex(static_cast<ComboBox&>(c).itemIndex());
      setTextColor(cb, QPalette::ButtonText, c.fontColor());
      setTextColor(cb, QPalette::Text, c.fontColor());
      break;
    }
    case Kind::CheckBox:
      static_cast<QCheckBox*>(w)->setChecked(static_cast<CheckBox&>(c).checked());
      setTextColor(w, QPalette::WindowText, c.fontColor());
      break;
    case Kind::RadioButton:
      // Unchecking works because createWidget turned auto-exclusivity off; an exclusive group
      // refuses to uncheck its checked button.
      static_cast<QRadioButton*>(w)->setChecked(static_cast<RadioButton&>(c).checked());
      setTextColor(w, QPalette::WindowText, c.fontColor());
      break;
    case Kind::Button:
      static_cast<QPushButton*>(w)->setText(toQt(static_cast<Button&>(c).caption()));
      setTextColor(w, QPalette::ButtonText, c.fontColor());
      break;
    case Kind::Label:
      syncLabel(static_cast<Label&>(c), static_cast<QLabel*>(w));
      break;
    case Kind::ListBox:
      syncListBox(static_cast<ListBox&>(c), static_cast<QListWidget*>(w));
      break;
    case Kind::Memo:
      syncMemo(static_cast<Memo&>(c), static_cast<QPlainTextEdit*>(w));
      break;
    case Kind::Image: {
      const auto& pic = static_cast<Image&>(c).picture();
      // A reference into the map, so the assignment below records the picture shown; a new entry
      // starts as null, which matches a label without a pixmap.
      const void*& shown = shownPictures_[&c];
      // Pictures are compared by address to avoid converting the pixels at every sync. Pixels
      // changed inside the same Picture object are therefore not noticed; a new image needs a new
      // object.
      if (shown != pic.get()) {
        shown = pic.get();
        static_cast<QLabel*>(w)->setPixmap(pic ? toPixmap(*pic) : QPixmap());
      }
      break;
    }
    case Kind::Table:
      syncTable(static_cast<Table&>(c), w);
      break;
    case Kind::Chart:
      syncChart(static_cast<Chart&>(c), w);
      break;
    case Kind::Bevel:
      break;
  }
}

}  // namespace ui
