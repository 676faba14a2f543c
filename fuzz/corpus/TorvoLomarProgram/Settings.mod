MODULE Settings
  PERS wobjdata wobj_cnv1:=[FALSE,FALSE,"cnv1",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];
  PROC main()
    AccSet 50,80;
    ConfJ \Off\Foo;!keep
    WaitWObj wobj_cnv1\RelDist:=100;
  ENDPROC
ENDMODULE
