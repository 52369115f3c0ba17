#pragma once
// What the application answers of the replay's services: the replay folder
// in the system object's application-data folder and the user's replay
// settings. The upload queue waits for the online services' server
// operations, the log-in record for the log-in: both stay unfilled.
void FillReplayServices();
