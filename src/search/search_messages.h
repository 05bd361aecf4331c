// What the search procedures say on the message line when a search ends
// without a hit.
#pragma once

class FileEditor;

// The room left on the message line for a text after fixed characters.
int messageRoom(int fixed);
// "Not found ..." with the search text, or, when a signal ended the search
// (and the key loop takes it up next), "Search for ... interrupted".
void reportNoHit(FileEditor& e);
