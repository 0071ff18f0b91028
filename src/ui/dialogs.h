// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every modal dialog of the window goes through this seam, so that tests can
// answer them without a person at the screen.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

class Dialogs {
public:
    // The label of a choice for the item at that position.
    using Describe = std::function<QString(int)>;
    // Why a text typed is refused, or an empty text when it is taken.
    using Refusal = std::function<QString(const QString&)>;

    virtual ~Dialogs() = default;
    // The chosen file's full path, or an empty text when the user cancels.
    // The dialog starts in `folder`; an empty text leaves that to the dialog.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& folder,
                             const QString& filter) = 0;
    // The full path of a file to write, `suggested` (a path) at first, or an
    // empty text when the user cancels; the dialog asks before it names a
    // file that is there.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& suggested,
                             const QString& filter) = 0;
    // A plain message box with one OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // An error box with one OK button.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A question with Yes and No, Yes the default, no icon; true for Yes.
    // Only the two buttons answer: Escape and closing the box do nothing.
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text) = 0;
    // A question with these buttons, the first the default, no icon: the
    // position of the one chosen, or the last when the box is closed.
    virtual int choose(QWidget* parent, const QString& title, const QString& text,
                       const QStringList& buttons) = 0;
    // One of the items, `current` chosen at first: its position, or -1 when
    // the user cancels.
    virtual int chooseItem(QWidget* parent, const QString& title, const QString& label,
                           const QStringList& items, int current) = 0;
    // The same, under a label that follows the item chosen: `describe` of its position.
    virtual int chooseDescribedItem(QWidget* parent, const QString& title, const QStringList& items,
                                    int current, const Describe& describe) = 0;
    // A line of text, `text` at first; nothing when the user cancels. A text
    // that `refusal` refuses is not an answer: the refusal shows in a plain
    // message box, and the dialog stays with what was typed.
    virtual std::optional<QString> askText(QWidget* parent, const QString& title,
                                           const QString& label, const QString& text,
                                           const Refusal& refusal) = 0;
};

// For a test that starts the program: prints one line on stdout once
// start-up has come to rest, "ready " and what it shows, "open dialog", "save dialog",
// "error box", "message box", "question" or "window", so that the test
// waits for that moment and knows whether a box stands in the way.
class ReadyReport final : public Dialogs {
public:
    explicit ReadyReport(Dialogs& dialogs)
        : m_dialogs(dialogs)
    {
    }
    // Start-up has returned; a box it showed has reported already.
    void startUpEnded() { report("window"); }

    QString openFile(QWidget* parent, const QString& title, const QString& folder,
                     const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& suggested,
                     const QString& filter) override;
    void message(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    int choose(QWidget* parent, const QString& title, const QString& text,
               const QStringList& buttons) override;
    int chooseItem(QWidget* parent, const QString& title, const QString& label,
                   const QStringList& items, int current) override;
    int chooseDescribedItem(QWidget* parent, const QString& title, const QStringList& items,
                            int current, const Describe& describe) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& text, const Refusal& refusal) override;

private:
    // Once the box is on the screen: the report runs inside its event loop.
    void reportWhenShown(const char* shown);
    void report(const char* shown);

    Dialogs& m_dialogs;
    bool m_reported = false;
};

// For a program that runs the window without a person at the screen: every
// dialog is cancelled, every question answered No, every box passed over.
class UnansweredDialogs final : public Dialogs {
public:
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    void message(QWidget*, const QString&) override {}
    void error(QWidget*, const QString&) override {}
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    int choose(QWidget*, const QString&, const QString&, const QStringList& buttons) override
    {
        return int(buttons.size()) - 1;
    }
    int chooseItem(QWidget*, const QString&, const QString&, const QStringList&, int) override
    {
        return -1;
    }
    int chooseDescribedItem(QWidget*, const QString&, const QStringList&, int,
                            const Describe&) override
    {
        return -1;
    }
    std::optional<QString> askText(QWidget*, const QString&, const QString&, const QString&,
                                   const Refusal&) override
    {
        return std::nullopt;
    }
};

// The real dialogs of Qt.
class QtDialogs final : public Dialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& folder,
                     const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& suggested,
                     const QString& filter) override;
    void message(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    int choose(QWidget* parent, const QString& title, const QString& text,
               const QStringList& buttons) override;
    int chooseItem(QWidget* parent, const QString& title, const QString& label,
                   const QStringList& items, int current) override;
    int chooseDescribedItem(QWidget* parent, const QString& title, const QStringList& items,
                            int current, const Describe& describe) override;
    std::optional<QString> askText(QWidget* parent, const QString& title, const QString& label,
                                   const QString& text, const Refusal& refusal) override;
};
