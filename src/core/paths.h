// File names as the editor keeps them: absolute, built from the current
// directory with "." and ".." folded, symbolic links left alone so that the
// user sees the name they typed.
#pragma once

#include <string>

std::string absolutePath(const std::string& name);
