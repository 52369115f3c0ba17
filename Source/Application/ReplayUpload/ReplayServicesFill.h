#pragma once
// What the application answers of the replay's services: the replay folder
// in the system object's application-data folder and the user's replay
// settings. The offer and the upload are queued by the front end's server
// operations; the log-in record waits for the log-in and stays unfilled.
void FillReplayServices();
