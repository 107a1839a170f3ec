#pragma once

// One value's place in a profile file.
struct ProfileKey {
    const char* Section;
    const char* Key;
};
