#pragma once
// The layouts of the JRDB index records, KYB (328 bytes) and KYC (348 bytes), for building
// test files field by field. Field names: course, year, meeting, day, race, horse_number,
// horse_code, horse_name, then the 専門誌 column each field feeds (ＩＤＭ … クラスコード), and
// for KYC the nine marks (総合印 … ダ適性コード).

#include "record_builder.h"

namespace ta::import::test {

const ta::test::records::Layout& KybLayout();
const ta::test::records::Layout& KycLayout();

// A record of the race (course, yy, meeting, day, race) and horse number, horse code
// 19100000 + horse, every data field blank.
ta::test::records::Record JrdbRecord(const ta::test::records::Layout& layout, int course,
                                     const char* yy, int meeting, int day, int race, int horse);

}  // namespace ta::import::test
