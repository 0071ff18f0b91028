// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dialogs answered from a script, recording what the window showed.

#include "ui/dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

struct ScriptedDialogs final : Dialogs {
    std::deque<QString> openAnswers; // an empty text or an exhausted script cancels
    std::deque<bool> yesNoAnswers;   // an exhausted script answers Yes
    std::deque<int> choices;         // an exhausted script chooses the last button
    std::deque<int> itemAnswers;     // for both choices; an exhausted script cancels
    std::deque<QString> textAnswers; // an exhausted script cancels
    QStringList openTitles;
    QStringList openFilters;
    QStringList openFolders;         // where each open dialog started
    std::deque<QString> saveAnswers; // an empty text or an exhausted script cancels
    QStringList saveTitles;
    QStringList saveSuggested; // the path each save dialog offered
    QStringList saveFilters;
    QStringList messages;
    QStringList errors;
    // "title|text", for a choice "title|text|button|button…", for a choice of
    // an item "title|label|item,item…|current", and for a described choice
    // "title|label of the current item|current" (its items in describedItems).
    // A text refused is asked again with it, as the dialog stays with what
    // was typed: "title|label|text" once more.
    QStringList questions;
    QStringList describedItems; // the items of the last described choice
    // When set, the open dialog fails with it, as an unforeseen failure.
    QString openFailure;
    // Runs once, inside the next choice before it is answered, as events run
    // inside the real box's own event loop.
    std::function<void()> duringNextChoice;
    // Runs once inside the next yes/no question, as what happens while its
    // box is open.
    std::function<void()> whileAsked;

    QString openFile(QWidget*, const QString& title, const QString& folder,
                     const QString& filter) override
    {
        openTitles.append(title);
        openFolders.append(folder);
        openFilters.append(filter);
        if (!openFailure.isEmpty())
            throw std::runtime_error(openFailure.toStdString());
        if (openAnswers.empty())
            return {};
        QString answer = openAnswers.front();
        openAnswers.pop_front();
        return answer;
    }
    QString saveFile(QWidget*, const QString& title, const QString& suggested,
                     const QString& filter) override
    {
        saveTitles.append(title);
        saveSuggested.append(suggested);
        saveFilters.append(filter);
        if (saveAnswers.empty())
            return {};
        QString answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    void message(QWidget*, const QString& text) override { messages.append(text); }
    void error(QWidget*, const QString& text) override { errors.append(text); }
    bool askYesNo(QWidget*, const QString& title, const QString& text) override
    {
        questions.append(title + u'|' + text);
        if (whileAsked)
            std::exchange(whileAsked, {})();
        if (yesNoAnswers.empty())
            return true;
        const bool answer = yesNoAnswers.front();
        yesNoAnswers.pop_front();
        return answer;
    }
    int choose(QWidget*, const QString& title, const QString& text,
               const QStringList& buttons) override
    {
        questions.append(QStringList{title, text, buttons.join(u'|')}.join(u'|'));
        if (const std::function<void()> during = std::exchange(duringNextChoice, {}))
            during();
        if (choices.empty())
            return int(buttons.size()) - 1;
        const int answer = choices.front();
        choices.pop_front();
        return answer;
    }
    int chooseItem(QWidget*, const QString& title, const QString& label, const QStringList& items,
                   int current) override
    {
        questions.append(
            QStringList{title, label, items.join(u','), QString::number(current)}.join(u'|'));
        if (itemAnswers.empty())
            return -1;
        const int answer = itemAnswers.front();
        itemAnswers.pop_front();
        return answer;
    }
    int chooseDescribedItem(QWidget*, const QString& title, const QStringList& items, int current,
                            const Describe& describe) override
    {
        questions.append(
            QStringList{title, describe(current), QString::number(current)}.join(u'|'));
        describedItems = items;
        if (itemAnswers.empty())
            return -1;
        const int answer = itemAnswers.front();
        itemAnswers.pop_front();
        return answer;
    }
    // Each refusal shows as a message, then the next answer is typed.
    std::optional<QString> askText(QWidget*, const QString& title, const QString& label,
                                   const QString& text, const Refusal& refusal) override
    {
        QString shown = text;
        for (;;) {
            questions.append(QStringList{title, label, shown}.join(u'|'));
            if (textAnswers.empty())
                return std::nullopt;
            shown = textAnswers.front();
            textAnswers.pop_front();
            const QString refused = refusal(shown);
            if (refused.isEmpty())
                return shown;
            messages.append(refused);
        }
    }
};
