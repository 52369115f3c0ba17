#pragma once
// The match's answers to the boot-camp course and to the modules that ask
// whether it runs.
void FillBootCampSeams();
