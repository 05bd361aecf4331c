// The program's start-up and main loop.
#pragma once

// Runs the start-up steps and the main loop; returns only in the
// key-configuration mode (its result) or after an allocation failure at
// start-up (0). Every other ending goes through exit().
int zubMain(int argc, char** argv);

// Makes announcehelp the first start procedure, before the configuration
// file and -e add theirs, so that the user sees where help is first.
void beginStartList();
