// Reads the PNG files the simulator writes back into pixels: 8-bit RGB or RGBA, not
// interlaced, any row filter.
#pragma once

#include <string>

#include "../support/pixels.h"

// False, with `error` set, when the file is missing or not such a PNG.
bool ReadPng(const std::string& path, Pixels& out, std::string& error);
