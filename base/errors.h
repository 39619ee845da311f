#pragma once
#include <stdexcept>
#include <string>

// A number text that passed the text check but is no number. Abandons the user action
// under way; the one guard where the action entered shows the message.
struct ConvertError : std::runtime_error {
  explicit ConvertError(const std::string& message) : std::runtime_error(message) {}
};

// An arithmetic failure the program reports ("Floating point division by zero",
// "Invalid floating point operation"). Unwinds like ConvertError.
struct FloatError : std::runtime_error {
  explicit FloatError(const std::string& message) : std::runtime_error(message) {}
  static FloatError divisionByZero() { return FloatError("Floating point division by zero"); }
  static FloatError invalidOperation() { return FloatError("Invalid floating point operation"); }
};
