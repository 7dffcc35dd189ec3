<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>App</name>
    <message>
        <source>設定を保存できませんでした。
%1
（%2）</source>
        <translation>The settings could not be saved.
%1
(%2)</translation>
    </message>
</context>
<context>
    <name>EditorTools</name>
    <message>
        <source>ペン</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source> [ペン]</source>
        <translation> [Pen]</translation>
    </message>
    <message>
        <source>塗りつぶし</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source> [塗りつぶし]</source>
        <translation> [Fill]</translation>
    </message>
    <message>
        <source>エアブラシ</source>
        <translation>Airbrush</translation>
    </message>
    <message>
        <source>色彩変化ペン</source>
        <translation>Hue pen</translation>
    </message>
    <message>
        <source> [色相ペン]</source>
        <translation> [Hue pen]</translation>
    </message>
    <message>
        <source>明るくするペン</source>
        <translation>Lighten pen</translation>
    </message>
    <message>
        <source> [明るくする]</source>
        <translation> [Lighten]</translation>
    </message>
    <message>
        <source>暗くするペン</source>
        <translation>Darken pen</translation>
    </message>
    <message>
        <source> [暗くする]</source>
        <translation> [Darken]</translation>
    </message>
    <message>
        <source>選択ポイントの色をマスクに加える</source>
        <translation>Add the picked point&apos;s colour to the mask</translation>
    </message>
    <message>
        <source> [選択色をマスクに加える]</source>
        <translation> [Add colour to mask]</translation>
    </message>
    <message>
        <source>サイズ1</source>
        <translation>Size 1</translation>
    </message>
    <message>
        <source>サイズ2</source>
        <translation>Size 2</translation>
    </message>
    <message>
        <source>サイズ3</source>
        <translation>Size 3</translation>
    </message>
    <message>
        <source>サイズ4</source>
        <translation>Size 4</translation>
    </message>
    <message>
        <source>ペン形状:円</source>
        <translation>Brush shape: round</translation>
    </message>
    <message>
        <source>ペン形状:四角</source>
        <translation>Brush shape: square</translation>
    </message>
    <message>
        <source>線</source>
        <translation>Freehand</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>四角</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>四角(塗りつぶし)</source>
        <translation>Rectangle (filled)</translation>
    </message>
    <message>
        <source>円</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>円(塗りつぶし)</source>
        <translation>Circle (filled)</translation>
    </message>
    <message>
        <source>楕円</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>楕円(塗りつぶし)</source>
        <translation>Ellipse (filled)</translation>
    </message>
</context>
<context>
    <name>FileCopy</name>
    <message>
        <source>ファイルコピー</source>
        <translation>Copy File</translation>
    </message>
    <message>
        <source>重複ファイルの処置</source>
        <translation>File Exists</translation>
    </message>
    <message>
        <source>同じ名前のファイルがコピー先に存在します。
保存しますか？</source>
        <translation>A file of the same name is in the folder copied to.
Replace it?</translation>
    </message>
</context>
<context>
    <name>PictureFormat</name>
    <message>
        <source>DIBビットマップ (*.bmp)|*.bmp</source>
        <translation>BMP picture (*.bmp)|*.bmp</translation>
    </message>
    <message>
        <source>png (*.png)|*.png</source>
        <translation>PNG picture (*.png)|*.png</translation>
    </message>
</context>
<context>
    <name>PictureInUse</name>
    <message>
        <source>この画像は別のウィンドウで編集中です。
%1
それでも上書きしますか？</source>
        <translation>This picture is being edited in another window.
%1
Replace it anyway?</translation>
    </message>
    <message>
        <source>この画像は別のウィンドウで編集中です。
%1
それでも開きますか？</source>
        <translation>This picture is being edited in another window.
%1
Open it anyway?</translation>
    </message>
</context>
<context>
    <name>SaveCommands</name>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>重複ファイルの処置</source>
        <translation>File Exists</translation>
    </message>
    <message>
        <source>同じ名前のファイルが存在します。
保存しますか？</source>
        <translation>A file of the same name exists.
Replace it?</translation>
    </message>
    <message>
        <source>ファイル名が正しくありません。</source>
        <translation>The file name is not valid.</translation>
    </message>
    <message>
        <source>ファイルを書き込めませんでした。</source>
        <translation>The file could not be written.</translation>
    </message>
    <message>
        <source>書き込みが許可されていません。</source>
        <translation>Writing is not permitted.</translation>
    </message>
    <message>
        <source>パスが見つかりません。</source>
        <translation>The path was not found.</translation>
    </message>
    <message>
        <source>エラー番号 %1 %2</source>
        <translation>Error %1: %2</translation>
    </message>
    <message>
        <source>256形式で保存しました</source>
        <translation>Saved as a 256-colour BMP</translation>
    </message>
    <message>
        <source>フルカラー形式で保存しました(bmp)</source>
        <translation>Saved as a full-colour BMP</translation>
    </message>
    <message>
        <source>保存しました(png)</source>
        <translation>Saved as PNG</translation>
    </message>
    <message>
        <source>エラー発生！</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>Swatch</name>
    <message>
        <source>灰色</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>青緑</source>
        <translation>teal</translation>
    </message>
    <message>
        <source>赤</source>
        <translation>red</translation>
    </message>
    <message>
        <source>紺</source>
        <translation>navy</translation>
    </message>
    <message>
        <source>オリーブ色</source>
        <translation>olive</translation>
    </message>
    <message>
        <source>紫</source>
        <translation>purple</translation>
    </message>
    <message>
        <source>緑</source>
        <translation>green</translation>
    </message>
    <message>
        <source>背景を%1にする</source>
        <translation>Set background to %1</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>74×94 ピクチャ ブラウザ＆エディタ</source>
        <translation>74×94 picture browser &amp; editor</translation>
    </message>
    <message>
        <source>NOW LOADING...</source>
        <translation>NOW LOADING...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>プログラムのアイコン</source>
        <translation>Program icon</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>保存(&amp;S)...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>終了(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;V)...</source>
        <translation>&amp;About Pictana...</translation>
    </message>
    <message>
        <source>画像を編集する</source>
        <translation>Edit picture</translation>
    </message>
    <message>
        <source>ファイルをコピーする</source>
        <translation>Copy file</translation>
    </message>
    <message>
        <source>名前をつけて保存する</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>ALL</source>
        <translation>ALL</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>クリックするとカラーダイアログボックスが出ます</source>
        <translation>Click to choose a colour</translation>
    </message>
    <message>
        <source>通常色</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>bmp&amp;&amp;pngの表示</source>
        <translation>Show bmp &amp;&amp; png</translation>
    </message>
    <message>
        <source>bmpの表示</source>
        <translation>Show bmp</translation>
    </message>
    <message>
        <source>pngの表示</source>
        <translation>Show png</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>パス移動フォームの表示・非表示</source>
        <translation>Show or hide the folder panel</translation>
    </message>
    <message>
        <source>ﾃﾞｽｸﾄｯﾌﾟに移動</source>
        <translation>Go to the desktop</translation>
    </message>
    <message>
        <source>ファイルをコピーできませんでした。
%1
%2</source>
        <translation>The file could not be copied.
%1
%2</translation>
    </message>
    <message>
        <source>ファイルをコピーできませんでした。
%1</source>
        <translation>The file could not be copied.
%1</translation>
    </message>
    <message>
        <source>method.txt</source>
        <comment>the help file of this language</comment>
        <translation>method_en.txt</translation>
    </message>
    <message>
        <source>ヘルプ文書を開けませんでした。
%1</source>
        <translation>The help could not be opened.
%1</translation>
    </message>
    <message>
        <source>%1 にアクセスできません。
デバイスの準備ができていません。</source>
        <translation>%1 cannot be reached.
The device is not ready.</translation>
    </message>
    <message>
        <source>指定したパスが見つかりません。
記憶された後に何らかの変更があったと思われます。
</source>
        <translation>The stored folder was not found.
It seems to have changed since it was stored.
</translation>
    </message>
    <message>
        <source>指定されたフォルダが見つかりません。
%1</source>
        <translation>The folder was not found.
%1</translation>
    </message>
    <message>
        <source>指定されたフォルダまたはファイルが見つかりません。
%1</source>
        <translation>The folder or file was not found.
%1</translation>
    </message>
    <message>
        <source>74×94のBMPまたはPNG画像ではないため、編集できません。
%1</source>
        <translation>This is not a 74×94 BMP or PNG picture, so it cannot be edited.
%1</translation>
    </message>
    <message>
        <source>表示する種類・背景</source>
        <translation>Picture types and background</translation>
    </message>
    <message>
        <source>囲まれた背景も塗り替える</source>
        <translation>Repaint enclosed background too</translation>
    </message>
    <message>
        <source>前のページ</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>次のページ</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>背景色を選ぶ...</source>
        <translation>Choose background colour...</translation>
    </message>
    <message>
        <source>パスとブックマーク</source>
        <translation>Folder and bookmarks</translation>
    </message>
    <message>
        <source>ブックマーク %1 を開く</source>
        <translation>Open bookmark %1</translation>
    </message>
    <message>
        <source>今のフォルダをブックマーク %1 に記憶する</source>
        <translation>Store this folder as bookmark %1</translation>
    </message>
    <message>
        <source>フォルダのパス</source>
        <translation>Folder path</translation>
    </message>
    <message>
        <source>サムネイル</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>ドライブ</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>画像なし</source>
        <translation>No picture</translation>
    </message>
</context>
<context>
    <name>frmPaint</name>
    <message>
        <source>フォーム</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>キャンバス</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>横スクロール</source>
        <translation>Horizontal scroll</translation>
    </message>
    <message>
        <source>縦スクロール</source>
        <translation>Vertical scroll</translation>
    </message>
</context>
<context>
    <name>frmRayer</name>
    <message>
        <source>レイヤー</source>
        <translation>Layers</translation>
    </message>
    <message>
        <source>レイヤー %1 を使う</source>
        <translation>Use layer %1</translation>
    </message>
    <message>
        <source>レイヤー %1 を表示する</source>
        <translation>Show layer %1</translation>
    </message>
    <message>
        <source>レイヤー %1</source>
        <translation>Layer %1</translation>
    </message>
</context>
<context>
    <name>frmTool</name>
    <message>
        <source>ツール</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前をつけて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>閉じる(&amp;Q)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>やり直し(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>再実行(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>効果(&amp;E)</source>
        <translation>Effe&amp;cts</translation>
    </message>
    <message>
        <source>左右反転(&amp;L)</source>
        <translation>Flip &amp;Horizontally</translation>
    </message>
    <message>
        <source>上下反転(&amp;U)</source>
        <translation>Flip &amp;Vertically</translation>
    </message>
    <message>
        <source>マスク(&amp;M)</source>
        <translation>&amp;Mask</translation>
    </message>
    <message>
        <source>マスク解除(&amp;X)</source>
        <translation>&amp;No Mask</translation>
    </message>
    <message>
        <source>通過色をマスクに適用する(&amp;O)</source>
        <translation>Mask the Pass C&amp;olour</translation>
    </message>
    <message>
        <source>通過色以外をマスクに適用する(&amp;N)</source>
        <translation>Mask All but the &amp;Pass Colour</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>通常色</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>始点</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>色</source>
        <translation>col.</translation>
    </message>
    <message>
        <source>減色</source>
        <translation>Reduce</translation>
    </message>
    <message>
        <source>%1 への変更を保存しますか？</source>
        <translation>Save the changes to %1?</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>-[%1]</source>
        <translation>-[%1]</translation>
    </message>
    <message>
        <source>-[マスク表示]</source>
        <translation>-[Mask view]</translation>
    </message>
    <message>
        <source>-[通常表示]</source>
        <translation>-[Normal view]</translation>
    </message>
    <message>
        <source>ツール%1%2%3</source>
        <extracomment>The title: the tool&apos;s tag, the shape&apos;s, the view&apos;s.</extracomment>
        <translation>Tools%1%2%3</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>クリップボードに貼り付けられる画像がありません。</source>
        <translation>The clipboard holds no picture to paste.</translation>
    </message>
    <message>
        <source>クリップボードの画像は %1 × %2 です。
貼り付けられるのは 74 × 94 の画像だけです。</source>
        <translation>The picture on the clipboard is %1 × %2.
Only a 74 × 94 picture can be pasted.</translation>
    </message>
    <message>
        <source>ツール・図形・拡大</source>
        <translation>Tools, shapes and zoom</translation>
    </message>
    <message>
        <source>拡大 %1 倍</source>
        <translation>Zoom %1x</translation>
    </message>
    <message>
        <source>マスク表示</source>
        <translation>Show mask</translation>
    </message>
    <message>
        <source>ペンのサイズと形・ずらし・背景色</source>
        <translation>Brush size and shape, shifts and background</translation>
    </message>
    <message>
        <source>画像を左へ 1 ドットずらす</source>
        <translation>Shift picture 1 pixel left</translation>
    </message>
    <message>
        <source>画像を上へ 1 ドットずらす</source>
        <translation>Shift picture 1 pixel up</translation>
    </message>
    <message>
        <source>画像を下へ 1 ドットずらす</source>
        <translation>Shift picture 1 pixel down</translation>
    </message>
    <message>
        <source>画像を右へ 1 ドットずらす</source>
        <translation>Shift picture 1 pixel right</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>今の背景色</source>
        <translation>Current background colour</translation>
    </message>
    <message>
        <source>描く色</source>
        <translation>Paint colour</translation>
    </message>
    <message>
        <source>編集中の画像</source>
        <translation>Picture being edited</translation>
    </message>
    <message>
        <source>%1 の値</source>
        <translation>%1 value</translation>
    </message>
    <message>
        <source>%1 を %2 にする</source>
        <translation>Set %1 to %2</translation>
    </message>
    <message>
        <source>彩度と明るさ</source>
        <translation>Saturation and lightness</translation>
    </message>
    <message>
        <source>色相</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>減色の進み具合</source>
        <translation>Reduction progress</translation>
    </message>
    <message>
        <source>減色の色数</source>
        <translation>Number of colours</translation>
    </message>
</context>
</TS>
