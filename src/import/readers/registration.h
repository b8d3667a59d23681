#pragma once
// A runner record may name a horse, jockey or trainer before the master files bring them.
// Both runner readers (race cards and results) register each runner's three so that every
// runner row finds them: a missing code gets a minimal row, an existing row stays as it is.
// The codes are those the runner row holds once written (Null: nothing to register).

#include <QSet>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace ta::import {

// `apprentice` and `eastWest` are the record's one-character fields; the service's east/west
// "1" is stored as 2 and "2" as 1, anything else as 3 (招待).
void RegisterJockeyFromRecord(const QVariant& code, const QString& name, QStringView apprentice,
                              QStringView eastWest);
void RegisterTrainerFromRecord(const QVariant& code, const QString& name);
// `sexCode` is the record's sex digit plus 1 (Null when the digit is none); a horse code of
// 0 registers nothing.
void RegisterHorseFromRecord(const QVariant& code, const QString& name, const QVariant& sexCode,
                             const QVariant& trainerCode);

// The same for the runners of one file: a jockey or trainer registered (found or added) once
// stays registered for the rest of the file, nothing there removes it, so each code is
// sought once per file instead of once per runner.
class FileRegistrations {
public:
    void jockey(const QVariant& code, const QString& name, QStringView apprentice,
                QStringView eastWest);
    void trainer(const QVariant& code, const QString& name);

private:
    QSet<QString> m_jockeys, m_trainers;
};

}  // namespace ta::import
