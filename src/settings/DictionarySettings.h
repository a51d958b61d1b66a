#pragma once

class IdiomDictionary;
class TSession;

// Sets a dictionary up as the settings say, for the window and plinor-lookup alike: the table
// password registers with `session`, and what keeps the setting from giving one is reported on
// standard error; the word forms come from the dictionary that FormsDictionary names.
void SetUpFromSettings(IdiomDictionary& dictionary, TSession& session);
