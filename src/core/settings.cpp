/*
 * Gives these option variables the values they hold until something sets them; maxOpticalSize
 * starts at 20 * 1024^3 bytes.
 */
#include "core/settings.h"

bool alwaysTestSize = false;
int64_t forcedFileSize = 0;
int diskBlockSizeGiven = -1;
int diskBlockSize = 2048;
int64_t maxOpticalSize = 21474836480LL;
std::string playKeysFile;
std::vector<std::string> startProcedureNames;
std::vector<std::string> pluginFileNames;
bool blackAndWhite = false;
int keyConfigIndex = 0;
int nextFileArgument = 1;
int programArgc = 0;
char** programArgv = nullptr;
