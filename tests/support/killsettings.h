#pragma once

#include <QtGlobal>

#include <cstdio>

// How many times a kill test kills its child, and the seed of the moments: VELMOTH_KILLS and
// VELMOTH_KILL_SEED, or the test's own numbers. Printed, so that a failing run can be repeated.
struct KillSettings {
    int kills = 0;
    int seed = 0;
};

inline KillSettings ReadKillSettings(int kills, int seed)
{
    bool ok = false;
    KillSettings settings;
    settings.kills = qEnvironmentVariableIntValue("VELMOTH_KILLS", &ok);
    if (!ok)
        settings.kills = kills;
    settings.seed = qEnvironmentVariableIntValue("VELMOTH_KILL_SEED", &ok);
    if (!ok)
        settings.seed = seed;
    std::printf(
        "kills: %d, seed: %d (VELMOTH_KILLS, VELMOTH_KILL_SEED)\n", settings.kills, settings.seed);
    return settings;
}
