#pragma once

#include "engine/pacer.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

// Records every call the engine makes to the screen, in order: a pause as the paced character,
// an event processing as "·". A test can run an action at the n-th pause or the n-th event call
// (both counted from 1), as a command the user starts during the wait; setting `ending` there is
// Exit.
class RecordingPacer : public Pacer {
public:
    static inline const QString EventMark = QStringLiteral("·");

    void PaceCharacter(const QString &character) override
    {
        log.append(character);
        ++pauses;
        run(m_atPause, pauses);
    }

    void ProcessPendingEvents() override
    {
        log.append(EventMark);
        ++events;
        run(m_atEvent, events);
    }

    bool Ending() const override { return ending; }

    void atPause(int n, std::function<void()> action) { m_atPause[n] = std::move(action); }
    void atEvent(int n, std::function<void()> action) { m_atEvent[n] = std::move(action); }

    QStringList pacedCharacters() const
    {
        QStringList characters = log;
        characters.removeAll(EventMark);
        return characters;
    }

    QStringList log;
    int pauses = 0;
    int events = 0;
    bool ending = false;

private:
    static void run(std::map<int, std::function<void()>> &actions, int n)
    {
        const auto it = actions.find(n);
        if (it == actions.end())
            return;
        const auto action = std::move(it->second);
        actions.erase(it);
        action();
    }

    std::map<int, std::function<void()>> m_atPause;
    std::map<int, std::function<void()>> m_atEvent;
};
