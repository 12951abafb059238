/*
 * Declares the compile-time major version number that the planted sources include and return.
 */
#pragma once

inline constexpr int BuiltInMajorVersion = 1;
