// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs.h"

#include "savefile/qtpaths.h"
#include "state/translatable.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <utility>

namespace {

// Boxes without a title of their own carry the program's name.
constexpr Translatable BoxTitle{"Dialogs", QT_TRANSLATE_NOOP("Dialogs", "Qorvane存档修改器")};

// The program's texts break lines with CR LF; a label wants a plain LF. A
// path's byte that is no UTF-8 shows as U+FFFD.
QString displayed(QString text)
{
    return fileaccess::shown(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// Returns only when the box is closed; until then exec runs an event loop of its own, in which
// timers still fire.
void showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, BoxTitle, displayed(text), QMessageBox::Ok, parent);
    box.exec();
}

// A question that only its buttons answer. Qt takes Escape and the close
// button for No; the platform's own Yes/No box, which has no Cancel, takes
// neither, and a No taken by mistake would save without the backup.
class AnsweredByButtons final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Swallows Escape, and the platform's other cancel keys; the rest pass on, so Enter still
        // presses the default button.
        if (event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// A text dialog that tells a refused text over itself and stays open with
// it, as the value editor does.
class CheckedTextDialog final : public QInputDialog {
public:
    // The refusal is called at every acceptance, so it must hold a function: calling an empty
    // std::function throws.
    CheckedTextDialog(QWidget* parent, Dialogs::Refusal refusal)
        : QInputDialog(parent)
        , m_refusal(std::move(refusal))
    {
    }

    // OK and Cancel both end the dialog through here. Returning without the base call keeps it
    // open with the text typed, and exec goes on; a cancel skips the check.
    void done(int result) override
    {
        if (result == QDialog::Accepted) {
            if (const QString refused = m_refusal(textValue()); !refused.isEmpty()) {
                showBox(this, QMessageBox::NoIcon, refused);
                return;
            }
        }
        QInputDialog::done(result);
    }

private:
    Dialogs::Refusal m_refusal;
};

} // namespace

// An empty folder becomes an empty URL, which names no place to start in.
QString QtDialogs::openFile(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter)
{
    // The URL keeps the bytes of a name that is no UTF-8 where the platform's
    // own dialog gives them; Qt's own dialog has read the name as UTF-8.
    return QDir::toNativeSeparators(fileaccess::localFileOf(
        QFileDialog::getOpenFileUrl(parent, title, QUrl::fromLocalFile(folder), filter)));
}

QString QtDialogs::saveFile(QWidget* parent, const QString& title, const QString& suggested,
                            const QString& filter)
{
    // No options are passed, which leaves Qt's question before overwriting switched on.
    return QDir::toNativeSeparators(fileaccess::localFileOf(
        QFileDialog::getSaveFileUrl(parent, title, QUrl::fromLocalFile(suggested), filter)));
}

void QtDialogs::message(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::NoIcon, text);
}

void QtDialogs::error(QWidget* parent, const QString& text)
{
    showBox(parent, QMessageBox::Critical, text);
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& title, const QString& text)
{
    AnsweredByButtons box(QMessageBox::NoIcon, title, displayed(text),
                          QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

// The buttons are kept in the caller's order, as the platform may lay them out in another. Of
// three captions, a click on the second gives 1, and Escape gives 2, the last.
int QtDialogs::choose(QWidget* parent, const QString& title, const QString& text,
                      const QStringList& buttons)
{
    QMessageBox box(QMessageBox::NoIcon, title, displayed(text), QMessageBox::NoButton, parent);
    QList<QAbstractButton*> made;
    for (const QString& caption : buttons)
        made.append(box.addButton(caption, QMessageBox::AcceptRole));
    // first and last below need an element, so without captions no box is shown.
    if (made.isEmpty())
        return -1;
    // The cast holds because addButton with a caption makes a QPushButton.
    box.setDefaultButton(static_cast<QPushButton*>(made.first()));
    // Named outright, since with several buttons of the same role Qt finds none for Escape and the
    // close button to press.
    box.setEscapeButton(made.last());
    box.exec();
    const auto chosen = made.indexOf(box.clickedButton());
    return chosen < 0 ? int(made.size()) - 1 : int(chosen);
}

// The chosen text is looked up again to get its position, so the items must differ: in a, b, b the
// third would come back as 1.
int QtDialogs::chooseItem(QWidget* parent, const QString& title, const QString& label,
                          const QStringList& items, int current)
{
    bool chosen = false;
    const QString item =
        QInputDialog::getItem(parent, title, label, items, current, false, &chosen);
    // The flag decides, because getItem returns a text on cancel too.
    return chosen ? int(items.indexOf(item)) : -1;
}

// Finds the position by text, as chooseItem does, both for the label and for the result, so here
// too the items must differ.
int QtDialogs::chooseDescribedItem(QWidget* parent, const QString& title, const QStringList& items,
                                   int current, const Describe& describe)
{
    if (items.isEmpty())
        return -1;
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    const auto label = [&](const QString& item) {
        dialog.setLabelText(displayed(describe(int(items.indexOf(item)))));
    };
    // A position outside the list falls back to the first item: with three items, -1 or 7 gives
    // item 0.
    dialog.setTextValue(items.value(current, items.first()));
    // The signal is not connected yet, so the first label is set by hand.
    label(dialog.textValue());
    QObject::connect(&dialog, &QInputDialog::textValueChanged, &dialog, label);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return int(items.indexOf(dialog.textValue()));
}

// An accepted result means the refusal took the text, since done holds back any other.
std::optional<QString> QtDialogs::askText(QWidget* parent, const QString& title,
                                          const QString& label, const QString& text,
                                          const Refusal& refusal)
{
    CheckedTextDialog dialog(parent, refusal);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString ReadyReport::openFile(QWidget* parent, const QString& title, const QString& folder,
                              const QString& filter)
{
    // Scheduled before the call, which may not return until the dialog is closed. The other
    // overrides keep this order too.
    reportWhenShown("open dialog");
    return m_dialogs.openFile(parent, title, folder, filter);
}

QString ReadyReport::saveFile(QWidget* parent, const QString& title, const QString& suggested,
                              const QString& filter)
{
    reportWhenShown("save dialog");
    return m_dialogs.saveFile(parent, title, suggested, filter);
}

void ReadyReport::message(QWidget* parent, const QString& text)
{
    reportWhenShown("message box");
    m_dialogs.message(parent, text);
}

void ReadyReport::error(QWidget* parent, const QString& text)
{
    reportWhenShown("error box");
    m_dialogs.error(parent, text);
}

bool ReadyReport::askYesNo(QWidget* parent, const QString& title, const QString& text)
{
    reportWhenShown("question");
    return m_dialogs.askYesNo(parent, title, text);
}

int ReadyReport::choose(QWidget* parent, const QString& title, const QString& text,
                        const QStringList& buttons)
{
    reportWhenShown("question");
    return m_dialogs.choose(parent, title, text, buttons);
}

int ReadyReport::chooseItem(QWidget* parent, const QString& title, const QString& label,
                            const QStringList& items, int current)
{
    reportWhenShown("question");
    return m_dialogs.chooseItem(parent, title, label, items, current);
}

int ReadyReport::chooseDescribedItem(QWidget* parent, const QString& title,
                                     const QStringList& items, int current,
                                     const Describe& describe)
{
    reportWhenShown("question");
    return m_dialogs.chooseDescribedItem(parent, title, items, current, describe);
}

std::optional<QString> ReadyReport::askText(QWidget* parent, const QString& title,
                                            const QString& label, const QString& text,
                                            const Refusal& refusal)
{
    reportWhenShown("question");
    return m_dialogs.askText(parent, title, label, text, refusal);
}

// A zero timer fires when an event loop next runs, normally that of the box about to open. The
// timer keeps only the pointers, so this object and the text must outlive it; the callers pass
// literals.
void ReadyReport::reportWhenShown(const char* shown)
{
    if (!m_reported)
        QTimer::singleShot(0, [this, shown] { report(shown); });
}

void ReadyReport::report(const char* shown)
{
    // Several timers can be waiting before the first one fires, so the flag is tested again here;
    // the first report wins, be it a box's or startUpEnded's.
    if (m_reported)
        return;
    m_reported = true;
    std::printf("ready %s\n", shown);
    // A redirected stdout is buffered, and a test waiting for the line would not see it while the
    // box is open.
    std::fflush(stdout);
}
