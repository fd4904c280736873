var qmkVersion=1;
//Settings
//DatabaseBegin
var cg=new Array(
'Old'
);
var ln=new Array(
'0+Old page+old%2Fpage.html',
'0+Plus+a^b.html'
);
var ds=new Array(
'An older file',
''
);
var kw=new Array(
'+old+file+',
'++'
);
//DatabaseEnd
