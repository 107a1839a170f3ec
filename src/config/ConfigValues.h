#pragma once

#include "config/ConfigField.h"

#include <memory>
#include <span>

class ProfileFile;

// Reads and writes a configuration window's values, in the order of its
// table. Every single value opens its own ProfileFile on the server
// configuration file through the window module's reference and releases it
// before the next value, so the file is never held between values.
namespace ConfigValues {

// Sets each control to its stored value, or "default" when the file, the
// section or the key is missing.
void Load(std::unique_ptr<ProfileFile>& file, std::span<const ConfigField> fields);

// Writes each control's text, changed or not. A refused write stops the save
// at that value and propagates; the values before it stay written.
void Save(std::unique_ptr<ProfileFile>& file, std::span<const ConfigField> fields);

} // namespace ConfigValues
