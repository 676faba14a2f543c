// The main program exactly as it starts, ended at its first idle moment with the main window shown.
#define main KelvaneMain
#include "Applications/Kelvane/shell/main.cpp"
#undef main

int main(int argc, char** argv)
{
    return KelvaneMain(argc, argv);
}
