#pragma once
// The settings that shape a visit's study records (their files and columns are declared in
// records/EventsCsv.h, records/SamplesCsv.h, records/ProductsCsv.h, records/AoisCsv.h and
// records/FixationsCsv.h; README.md's data dictionary describes every column).

#include <string>
#include <vector>

#include "study/FixationFilter.h"
#include "study/StudyAois.h"

namespace study {

inline constexpr const char* kHeadGaze = "head";  // the gaze is the head's centre ray

struct StudySettings {
    static constexpr double kDefaultSampleRate = 30.0;
    static constexpr double kDefaultMinimumLookSeconds = 0.100;

    double sampleRate = kDefaultSampleRate;                  // samples.csv rows per simulated second; 0: every frame
    double minimumLookSeconds = kDefaultMinimumLookSeconds;  // the shortest gaze on a product that is a look
    FixationSettings fixations{};                            // how fixations are found
    std::vector<StudyAoi> aois{};                            // the study's own areas of interest
    std::string gazeSource = kHeadGaze;                      // what the gaze ray is, as fixations.csv says
};

}  // namespace study
