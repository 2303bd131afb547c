<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Nerlo</name>
    <message>
        <source>confirm.cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>confirm.typePhrasePrompt %@</source>
        <translation>確認の​ため​「%@」と​入力してください</translation>
    </message>
    <message>
        <source>toast.dismiss</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>drag_handle.accessibility.label</source>
        <translation>ドラッグして並べ替え</translation>
    </message>
    <message>
        <source>settings.reminders.mode.hybrid_recommended</source>
        <translation>おすすめ</translation>
    </message>
    <message>
        <source>unit.suffix.ml</source>
        <translation>ml</translation>
    </message>
    <message>
        <source>unit.suffix.floz</source>
        <translation>fl oz</translation>
    </message>
    <message>
        <source>popover.custom_amount.a11y_ml</source>
        <translation>量（ミリリットル）</translation>
    </message>
    <message>
        <source>popover.custom_amount.a11y_floz</source>
        <translation>量（液量オンス）</translation>
    </message>
    <message>
        <source>onboarding.units.metric</source>
        <translation>メートル法（ml）</translation>
    </message>
    <message>
        <source>onboarding.units.imperial</source>
        <translation>ヤード・ポンド法（oz）</translation>
    </message>
    <message>
        <source>onboarding.profile.units_label</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>time_picker.accessibility.label</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>stepper.decrease</source>
        <translation>減らす</translation>
    </message>
    <message>
        <source>stepper.increase</source>
        <translation>増やす</translation>
    </message>
    <message>
        <source>stepper.note.raised %@</source>
        <translation>下限未満のため %@ に​しました。</translation>
    </message>
    <message>
        <source>stepper.note.lowered %@</source>
        <translation>上限を​超えたため %@ に​しました。</translation>
    </message>
    <message>
        <source>stepper.note.unreadable %@</source>
        <translation>数値では​ないため %@ の​ままです。</translation>
    </message>
    <message>
        <source>drink_picker.presets_heading</source>
        <translation>あなたの飲み物</translation>
    </message>
    <message>
        <source>drink_picker.kinds_heading</source>
        <translation>飲み物の種類</translation>
    </message>
</context>
</TS>
