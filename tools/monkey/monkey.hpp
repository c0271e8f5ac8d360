// RunMonkey: the whole app headless under random input from a seed, its rules watched every frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

/// One run.
struct MonkeyOptions {
    uint64_t seed = 1;
    double seconds = 600.0;         ///< real seconds of the run (game time may stand still in pauses)
    std::filesystem::path dataDir;  ///< the store's folder, made when missing; should start empty
    std::filesystem::path levels;   ///< a custom level table loaded as --levels does ("" : none)
    int32_t progress = -1;          ///< highest level reached before the run (-1: chosen by the seed)
    int bot = -1;                   ///< 1: a bot plays the levels under the monkey, 0: not, -1: by the seed
    unsigned rules = 15;            ///< the rules checked (CMonkeyWatch::RULE mask)
    bool tail = false;              ///< report the last actions and events even when no rule broke
};

/// What a run did, for the soak's figures.
struct MonkeyFigures {
    int64_t frames = 0;
    double gameSeconds = 0.0;
    int64_t checks = 0;  ///< rule checks made
    int levels = 0;      ///< levels started
    int wins = 0;        ///< levels won (each level once)
    int homes = 0;       ///< times the way back to the map was sought and found
    int launches = 0;    ///< times the app was started (a quit ends one launch; the run starts the next)
};

/// Runs the app under the monkey, starting it again after a quit until the time is up. False with a report
/// naming the seed, the rule broken, the monkey's last actions and the last events.
bool RunMonkey(const MonkeyOptions& options, MonkeyFigures& figures, std::string& report);
