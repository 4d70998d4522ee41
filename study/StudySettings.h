#pragma once
// The settings that shape a visit's study records (their files and columns are declared in
// records/EventsCsv.h, records/SamplesCsv.h and records/ProductsCsv.h; README.md's data dictionary
// describes every column).

namespace study {

struct StudySettings {
    static constexpr double kDefaultSampleRate = 30.0;
    static constexpr double kMaxSampleRate = 1000.0;
    static constexpr double kDefaultMinimumLookSeconds = 0.100;

    double sampleRate = kDefaultSampleRate;                  // samples.csv rows per simulated second; 0: every frame
    double minimumLookSeconds = kDefaultMinimumLookSeconds;  // the shortest gaze on a product that is a look
};

}  // namespace study
