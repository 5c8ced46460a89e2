#pragma once
// Windows that need the result tables to stay as they are (maps, grids) hold the main
// window's Input menu disabled; it comes back when the last of them lets go.

class InputMenuHold {
public:
    static void Take(const void* holder);
    static void Release(const void* holder);
    static bool Held();
};
