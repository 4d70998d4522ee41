#pragma once
// The settings that shape a visit's study records (their files and columns are declared in
// records/EventsCsv.h, records/SamplesCsv.h and records/ProductsCsv.h; README.md's data dictionary
// describes every column).

namespace study {

// Where the recorded gaze comes from: the head's ray through the view's centre, or an eye tracker's
// samples (platform/EyeGaze.h).
enum class GazeSource { Head, Eye };

constexpr const char* gazeSourceName(GazeSource source) { return source == GazeSource::Eye ? "eye" : "head"; }

struct StudySettings {
    static constexpr double kDefaultSampleRate = 30.0;
    static constexpr double kDefaultMinimumLookSeconds = 0.100;

    double sampleRate = kDefaultSampleRate;                  // samples.csv rows per simulated second; 0: every frame
    double minimumLookSeconds = kDefaultMinimumLookSeconds;  // the shortest gaze on a product that is a look
    GazeSource gazeSource = GazeSource::Head;                // the visit's gaze: set with an eye tracker's samples
};

}  // namespace study
