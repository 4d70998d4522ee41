#pragma once
// What a visit's study records are called in its results folder, and the settings that shape them.
// README.md's data dictionary describes every column.
//
//   events.csv    one row per event, written as it happens
//   samples.csv   the head and the gaze at a fixed rate of simulated time
//   products.csv  one row per product of every scene the visit entered, written at the end

namespace study {

inline constexpr const char* kEventsFile = "events.csv";
inline constexpr const char* kSamplesFile = "samples.csv";
inline constexpr const char* kProductsFile = "products.csv";

struct StudySettings {
    static constexpr double kDefaultSampleRate = 30.0;
    static constexpr double kDefaultMinimumLookSeconds = 0.100;

    double sampleRate = kDefaultSampleRate;                  // samples.csv rows per simulated second; 0: every frame
    double minimumLookSeconds = kDefaultMinimumLookSeconds;  // the shortest gaze on a product that is a look
};

}  // namespace study
