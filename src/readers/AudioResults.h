// The result codes every audio reader and byte source returns.
#pragma once

namespace qm {

enum AudioResult : int {
  kAudioOk = 0,
  kAudioSystemError = -1,      // any other error opening or reading a local file
  kAudioFileNotFound = 2,      // also HTTP status 404
  kAudioSharingViolation = 3,  // the local file is being written by another program
  kAudioAccessDenied = 4,
  kAudioPathNotFound = 5,
  kAudioNotAudio = 6,          // not a readable audio stream, or a malformed tag
  kAudioNoWindow = 11,         // reading without a window or destination; bad tag mode
  kAudioNoInternet = 14,       // the HTTP client could not be set up
  kAudioFtpLocation = 17,
  kAudioUnknownScheme = 18,    // neither HTTP nor HTTPS nor local
  kAudioNoConnection = 19,
  kAudioNoMemory = 20,
  kAudioBadLocation = 21,      // the address could not be parsed
  kAudioHttpStatus = 23,       // an HTTP status other than 206, 403 and 404
  kAudioShortRange = 24,       // a ranged read delivered another number of bytes
  kAudioNoRequest = 25,
  kAudioSendFailed = 26,       // the request failed (no answer, time-out, broken connection)
  kAudioForbidden = 27,        // HTTP status 403
};

// The result code for an errno value of a local file operation.
int AudioResultOfErrno(int error);

}  // namespace qm
