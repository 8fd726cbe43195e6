#pragma once
// The paper the print system (CUPS) prints a queue's jobs on, read as its own filters read it.
#include <QPageSize>
#include <QString>

// The paper a job on the queue is drawn on and asks for: the user's own choice for the queue
// where the queue can print it, else the queue's default; invalid when the print system does
// not say.
QPageSize CupsQueuePaper(const QString& printer);
