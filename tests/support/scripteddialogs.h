// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dialogs answered from a script, recording what the window showed.

#include "dialogs.h"

#include <QStringList>
#include <deque>
#include <optional>
#include <stdexcept>

struct ScriptedDialogs final : Dialogs {
    std::deque<QString> openAnswers; // an empty text or an exhausted script cancels
    std::deque<bool> yesNoAnswers;   // an exhausted script answers Yes
    std::deque<int> choices;         // an exhausted script chooses the last button
    std::deque<int> itemAnswers;     // an exhausted script cancels
    std::deque<QString> textAnswers; // an exhausted script cancels
    QStringList openTitles;
    QStringList openFilters;
    QStringList openFolders; // where each open dialog started
    QStringList messages;
    QStringList errors;
    QStringList questions; // "title|text", and for a choice "title|text|button|button…"
    // When set, the open dialog fails with it, as an unforeseen failure.
    QString openFailure;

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
    void message(QWidget*, const QString& text) override { messages.append(text); }
    void error(QWidget*, const QString& text) override { errors.append(text); }
    bool askYesNo(QWidget*, const QString& title, const QString& text) override
    {
        questions.append(title + u'|' + text);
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
    std::optional<QString> askText(QWidget*, const QString& title, const QString& label,
                                   const QString& text) override
    {
        questions.append(QStringList{title, label, text}.join(u'|'));
        if (textAnswers.empty())
            return std::nullopt;
        QString answer = textAnswers.front();
        textAnswers.pop_front();
        return answer;
    }
};
