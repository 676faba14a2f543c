MODULE Trigg
  CONST robtarget p10:=[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC main()
    TriggL p10,v500,gun1\T2:=gun2,fine,tool0\Corr;!keep
  ENDPROC
ENDMODULE
