<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr">
<context>
    <name>Nerlo</name>
    <message>
        <source>review_prompt.window_title</source>
        <translation>Nerlo’yu değerlendir</translation>
    </message>
    <message>
        <source>review_prompt.title</source>
        <translation>Nerlo’yu beğendiniz mi?</translation>
    </message>
    <message>
        <source>review_prompt.subtitle</source>
        <translation>Bir puan ve birkaç kelime Nerlo’yu geliştirmemize yardımcı olur. Adınız ve yorumunuz isteğe bağlıdır.</translation>
    </message>
    <message numerus="yes">
        <source>review_prompt.star.a11y %lld</source>
        <translation>
            <numerusform>5 üzerinden %lld yıldız</numerusform>
        </translation>
    </message>
    <message>
        <source>review_prompt.name.placeholder</source>
        <translation>Adınız (isteğe bağlı)</translation>
    </message>
    <message>
        <source>review_prompt.comment.placeholder</source>
        <translation>Neyi beğeniyorsunuz? Ne daha iyi olabilir?</translation>
    </message>
    <message>
        <source>review_prompt.error</source>
        <translation>Yorumunuz gönderilemedi. Lütfen tekrar deneyin.</translation>
    </message>
    <message>
        <source>review_prompt.not_now</source>
        <translation>Şimdi değil</translation>
    </message>
    <message>
        <source>review_prompt.send</source>
        <translation>Gönder</translation>
    </message>
    <message>
        <source>review_prompt.sending</source>
        <translation>Gönderiliyor…</translation>
    </message>
    <message>
        <source>review_prompt.thanks.title</source>
        <translation>Teşekkürler!</translation>
    </message>
    <message>
        <source>review_prompt.thanks.body</source>
        <translation>Yorumunuz bize ulaştı. Nerlo’yu geliştirmeye devam etmemize yardımcı oluyor.</translation>
    </message>
    <message>
        <source>review_prompt.close</source>
        <translation>Kapat</translation>
    </message>
</context>
</TS>
