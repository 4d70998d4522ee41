#pragma once
// shelf-faces.csv: the gondola faces of a store-mode visit's scene (store/GondolaFace.h), one row each, with
// the pictures the visit drew of them in its "faces" folder: each face's elevation ("faces/NAME.png") and the
// visit's gaze heatmap over it ("faces/heatmap-NAME.png"). A point of the world lies on a face at fractions (u, v) of
// its width and height, u from its left edge as one faces it and v from the floor; the analysis places the gaze of
// samples.csv on the faces with faceTrack().

#include <string>
#include <vector>

#include "records/CsvRecord.h"
#include "records/SamplesCsv.h"

namespace records {

struct ShelfFaceRow {
    std::string face{};                                  // the face's name, "aisle-1-left"
    std::string sections{};                              // its sections' object paths, joined by ';', left to
                                                         // right: the gaze's hits below them are the face's
    double originX = 0.0, originY = 0.0, originZ = 0.0;  // the bottom-left corner, world metres
    double rightX = 1.0, rightY = 0.0, rightZ = 0.0;     // unit, along the face to the right
    double upX = 0.0, upY = 1.0, upZ = 0.0;              // unit, up the face
    double width = 0.0, height = 0.0;                    // metres
    std::string picture{};                               // the elevation's file, relative to this one's folder
    std::string heatmap{};                               // the visit's heatmap over it, likewise

    bool operator==(const ShelfFaceRow&) const = default;
};

inline constexpr auto kShelfFaces = csvRecord("shelf-faces.csv",                                       //
                                              column<Text, &ShelfFaceRow::face>("face"),               //
                                              column<Text, &ShelfFaceRow::sections>("sections"),       //
                                              column<Decimal<4>, &ShelfFaceRow::originX>("origin_x"),  //
                                              column<Decimal<4>, &ShelfFaceRow::originY>("origin_y"),  //
                                              column<Decimal<4>, &ShelfFaceRow::originZ>("origin_z"),  //
                                              column<Decimal<4>, &ShelfFaceRow::rightX>("right_x"),    //
                                              column<Decimal<4>, &ShelfFaceRow::rightY>("right_y"),    //
                                              column<Decimal<4>, &ShelfFaceRow::rightZ>("right_z"),    //
                                              column<Decimal<4>, &ShelfFaceRow::upX>("up_x"),          //
                                              column<Decimal<4>, &ShelfFaceRow::upY>("up_y"),          //
                                              column<Decimal<4>, &ShelfFaceRow::upZ>("up_z"),          //
                                              column<Decimal<3>, &ShelfFaceRow::width>("width"),       //
                                              column<Decimal<3>, &ShelfFaceRow::height>("height"),     //
                                              column<Text, &ShelfFaceRow::picture>("picture"),         //
                                              column<Text, &ShelfFaceRow::heatmap>("heatmap"));

struct FacePoint {
    double time = 0.0;     // the sample's
    double seconds = 0.0;  // the time it stands for: until the next sample, the last until the visit's end
    float u = 0.0f;        // across the face from its left edge, 0 to 1
    float v = 0.0f;        // up the face from the floor, 0 to 1
};

inline constexpr char kSectionsSeparator = ';';
std::string joinSections(const std::vector<std::string>& paths);  // as the sections column holds them

// The samples whose gaze met something below one of the face's sections, placed on the face; hits beyond its edges
// (an upright's side) are left out. `end` is the visit's length.
std::vector<FacePoint> faceTrack(const ShelfFaceRow& face, const std::vector<SampleRow>& samples, double end);

}  // namespace records
