#pragma once
// products.csv: one row per product of every scene a visit entered, written at its end
// (study/StudyRecord.h), with the looks at it and what the cart did with it, and where it and its price
// label stand: the world-aligned boxes around their colliders (empty without one; files written before
// these columns read none).

#include <cstdint>
#include <optional>
#include <string>

#include "records/CsvRecord.h"

namespace records {

struct ProductRow {
    std::string product{};  // its object path
    std::string brand{};
    std::string name{};
    std::string amount{};
    std::string section{};
    int row = 1;  // its shelf row, from 1 at the bottom
    int column = 1;
    std::int64_t priceCents = 0;
    int looks = 0;
    double dwell = 0.0;                 // the looks' seconds summed
    std::optional<double> firstLook{};  // when the first look began; none without a look
    double longestLook = 0.0;
    int selected = 0;
    int bought = 0;
    int removed = 0;
    std::optional<int> atCheckout{};                                  // in the cart at the last finish; none before one
    std::optional<double> x{}, y{}, z{}, width{}, height{}, depth{};  // the product's box: centre and size
    std::optional<double> labelX{}, labelY{}, labelZ{}, labelWidth{}, labelHeight{}, labelDepth{};  // its label's

    bool operator==(const ProductRow&) const = default;
};

inline constexpr auto kProducts = csvRecord("products.csv",                                                   //
                                            column<Text, &ProductRow::product>("product"),                    //
                                            column<Text, &ProductRow::brand>("brand"),                        //
                                            column<Text, &ProductRow::name>("name"),                          //
                                            column<Text, &ProductRow::amount>("amount"),                      //
                                            column<Text, &ProductRow::section>("section"),                    //
                                            column<Count, &ProductRow::row>("row"),                           //
                                            column<Count, &ProductRow::column>("column"),                     //
                                            column<Money, &ProductRow::priceCents>("price"),                  //
                                            column<Count, &ProductRow::looks>("looks"),                       //
                                            column<Seconds, &ProductRow::dwell>("dwell"),                     //
                                            column<Optional<Seconds>, &ProductRow::firstLook>("first_look"),  //
                                            column<Seconds, &ProductRow::longestLook>("longest_look"),        //
                                            column<Count, &ProductRow::selected>("selected"),                 //
                                            column<Count, &ProductRow::bought>("bought"),                     //
                                            column<Count, &ProductRow::removed>("removed"),                   //
                                            column<Optional<Count>, &ProductRow::atCheckout>("at_checkout"),  //
                                            addedColumn<Optional<Decimal<3>>, &ProductRow::x>("x"),           //
                                            addedColumn<Optional<Decimal<3>>, &ProductRow::y>("y"),           //
                                            addedColumn<Optional<Decimal<3>>, &ProductRow::z>("z"),           //
                                            addedColumn<Optional<Decimal<3>>, &ProductRow::width>("width"),   //
                                            addedColumn<Optional<Decimal<3>>, &ProductRow::height>("height"),
                                            addedColumn<Optional<Decimal<3>>, &ProductRow::depth>("depth"),
                                            addedColumn<Optional<Decimal<3>>, &ProductRow::labelX>("label_x"),
                                            addedColumn<Optional<Decimal<3>>, &ProductRow::labelY>("label_y"),
                                            addedColumn<Optional<Decimal<3>>, &ProductRow::labelZ>("label_z"),
                                            addedColumn<Optional<Decimal<3>>, &ProductRow::labelWidth>("label_width"),
                                            addedColumn<Optional<Decimal<3>>, &ProductRow::labelHeight>("label_height"),
                                            addedColumn<Optional<Decimal<3>>, &ProductRow::labelDepth>("label_depth"));

}  // namespace records
