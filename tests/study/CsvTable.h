#pragma once
// A CSV file as Python's csv module reads it (tests/study/read_csv.py): the rows, header first.
// A file that the reader refuses fails the test with its reason.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using CsvRows = std::vector<std::vector<std::string>>;

inline CsvRows readCsv(const std::filesystem::path& file) {
    const std::string command = "python3 tests/study/read_csv.py '" + file.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    if (pclose(pipe) != 0) {
        ADD_FAILURE() << file << ": " << text;
        return {};
    }
    return nlohmann::json::parse(text).get<CsvRows>();
}

// The column of that name in every row after the header.
inline std::vector<std::string> column(const CsvRows& rows, const std::string& name) {
    std::vector<std::string> values;
    if (rows.empty()) return values;
    const auto at = std::find(rows[0].begin(), rows[0].end(), name);
    if (at == rows[0].end()) {
        ADD_FAILURE() << "no column " << name;
        return values;
    }
    const auto index = static_cast<size_t>(at - rows[0].begin());
    for (size_t i = 1; i < rows.size(); ++i) values.push_back(rows[i][index]);
    return values;
}
