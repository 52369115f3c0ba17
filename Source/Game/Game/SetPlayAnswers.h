#pragma once
// The set-play manager in the AI root's and the team players' seams.
void FillSetPlayManagerSeams();
