#pragma once
// The match's texts (the session's status tables, the training course) come
// from the loaded main string table: its look-ups are wired into the match's
// seams at start-up, and the texts are taken when the match is created.
void FillMatchTextSeams();
