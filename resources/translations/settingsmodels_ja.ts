<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.goal.manual_range_warning</source>
        <extracomment>Validation message shown when the user enters an out-of-range manual goal</extracomment>
        <translation>500〜6,000 mlの​範囲で​目標を​入力してください。</translation>
    </message>
    <message>
        <source>settings.profile.error.weight</source>
        <extracomment>Why a weight edit was not stored</extracomment>
        <translation>30〜250 kgの​範囲で​体重を​入力してください。</translation>
    </message>
    <message>
        <source>settings.profile.error.age</source>
        <extracomment>Why an age edit was not stored</extracomment>
        <translation>13〜120の​範囲で​年齢を​入力してください。</translation>
    </message>
    <message>
        <source>settings.profile.error.day_start</source>
        <extracomment>Why a day-start edit was not stored</extracomment>
        <translation>1日の​始まりは 3:00〜6:00 の​正時から​選んでください。</translation>
    </message>
    <message>
        <source>settings.profile.error.not_saved</source>
        <extracomment>A profile edit the store could not take; the control shows the stored value again</extracomment>
        <translation>この​変更を​保存できませんでした。​保存済みの​値に​戻しました。</translation>
    </message>
</context>
</TS>
