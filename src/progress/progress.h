// How far a job has come. The engines tell a Progress as they go; what the
// user sees of it is the adapter's affair: the command-line tools' bar on a
// terminal, GDAL's "0...10...20" ticks for a program that reads standard
// output, the workbench's progress line, or nothing.
#pragma once

namespace progress {

class Progress {
public:
    Progress() = default;
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    virtual ~Progress() = default;

    // done of total units; an adapter shows only what changed.
    virtual void show(long long done, long long total) = 0;
    // The job's display steps aside: a bar leaves the line, so that a message
    // after it stands alone.
    virtual void finish() = 0;
    // The whole job is done, though its last unit may not have been shown.
    virtual void succeeded() = 0;
};

}  // namespace progress
