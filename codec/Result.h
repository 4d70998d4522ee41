#pragma once
// What a codec operation that can fail gives back: Result<T> holds the T it made or the FileError that kept
// it from being made; Status is the same for an operation that makes nothing. Both test true on success.
// Reading the value of a failure, or the error of a success, is a programmer's mistake. A layer above with
// failures of its own kind gives them as the error: Result<T, Error> and BasicStatus<Error>.

#include "codec/FileError.h"

#include <cassert>
#include <optional>
#include <utility>
#include <variant>

namespace codec {

template <class T, class Error = FileError>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}      // a success
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // a failure

    explicit operator bool() const { return state_.index() == 0; }  // whether it holds a value
    T& value() & {
        checked();
        return std::get<0>(state_);
    }  // the value made
    const T& value() const& {
        checked();
        return std::get<0>(state_);
    }  // the value made
    T value() && {
        checked();
        return std::move(std::get<0>(state_));
    }                             // moves the value out
    const Error& error() const {  // the failure
        assert(!*this && "codec::Result::error(): the result holds a value");
        return std::get<1>(state_);
    }

private:
    void checked() const { assert(*this && "codec::Result::value(): the result holds an error"); }

    std::variant<T, Error> state_;
};

template <class Error>
class [[nodiscard]] BasicStatus {
public:
    BasicStatus() = default;                                // a success
    BasicStatus(Error error) : error_(std::move(error)) {}  // a failure

    explicit operator bool() const { return !error_; }  // whether the operation succeeded
    const Error& error() const {                        // the failure
        assert(error_ && "codec::Status::error(): the status is a success");
        return *error_;
    }

private:
    std::optional<Error> error_;
};

using Status = BasicStatus<FileError>;

}  // namespace codec
